// Pow and Powx.
#include "support/cases.h"

namespace qrodk::test {
namespace {

// The base, with the exponent that gives a result of about 2^w.
Arguments Reaching(double x, double w) { return {x, x == 1 ? w : w / std::log2(x)}; }

// The range runs a few binades past both ends of the format: single results vanish below 2^-149
// and overflow at 2^128, double ones at 2^-1074 and 2^1024.
double AnyBinade(Random& r) { return r.Uniform(r.Pick(-152, -1077), r.Pick(129, 1026)); }
// Bases must not be negative here, because Reaching divides by their logarithm. For base 0.5 and w
// = 100 it gives the exponent -100.
double AnyBase(Random& r) { return r.Integer(0, 1) ? std::abs(r.Anything()) : r.Uniform(0.5, 2); }

Arguments AnyResult(Random& r) { return Reaching(AnyBase(r), AnyBinade(r)); }
Arguments BaseNearOne(Random& r) { return Reaching(r.Near(1), AnyBinade(r)); }
// A large exponent magnifies the logarithm's error, which is largest half a step of its table away from 1.
Arguments BaseBetweenPoints(Random& r) {
  const double halfStep = r.single ? 0x1p-9 : r.OneOf({0x1p-7, 0x1p-11});
  // Below 1 the offset is halved, so in single precision the base lies near 1 + 2^-9 or 1 - 2^-10.
  const double x = 1 + r.Near(halfStep * r.OneOf({1, -0.5}));
  // The result stays close to overflow or underflow. In single precision |w| is 115.2 to 128,
  // which for a base of 1 + 2^-9 needs an exponent of about 41000 to 45500.
  return Reaching(x, r.EitherSign(r.Uniform(0.9, 1) * r.Pick(128, 1024)));
}
Arguments NearUnderflow(Random& r) {
  // Straddles the least normal number, 2^-126 or 2^-1022, and goes on to where results round to
  // zero.
  return Reaching(AnyBase(r), r.Uniform(r.Pick(-152, -1077), r.Pick(-120, -960)));
}
Arguments NearOverflow(Random& r) { return Reaching(AnyBase(r), r.Near(r.Pick(128, 1024))); }
Arguments SmallInteger(Random& r) {
  return {r.Integer(0, 1) ? r.Anything() : r.Uniform(-4, 4), static_cast<double>(r.Integer(-5, 5))};
}
Arguments NegativeBase(Random& r) {
  const Arguments x = BaseNearOne(r);
  // A negative base has a real power only at an integer exponent. As the base is near -1, rounding
  // the exponent barely moves the size of the result, which still covers all binades.
  return {-x[0], std::round(x[1])};
}

qroStatus Status(const Function&, const Arguments& x) {
  // A zero base with a negative exponent counts as a domain error here, not as a singularity. An
  // infinite exponent equals its own floor and so passes as an integer: -2 to the power Inf gives
  // no warning.
  const bool outside = x[0] == 0 ? x[1] < 0 : x[0] < 0 && x[1] != std::floor(x[1]);
  return outside ? qroStatusDomainWarning : qroStatusOk;
}

bool ExponentIsLarge(const Trial& trial) { return std::abs(trial.x[1]) > (trial.function.Single() ? 3000 : 1e5); }

// Pow and Powx share the reference, samplers and status rule. Callers supply only the name, the
// bounds and the looser limit for 64f_A53 at huge exponents, where the error of the logarithm is
// multiplied most.
Accuracy OfPow(std::string_view operation, double magnifiedA53, std::vector<Bound> bounds) {
  return {
      .operation = operation,
      .exact = Mpfr(mpfr_pow),
      .hard = {AnyResult, BaseNearOne, BaseBetweenPoints, NearUnderflow, NearOverflow, SmallInteger, NegativeBase},
      .status = Status,
      .bounds = std::move(bounds),
      .exceptions = {{"32f_A24", "the exponent is beyond 3000", ExponentIsLarge, 3.3},
                     {"64f_A53", "the exponent is beyond 100000", ExponentIsLarge, magnifiedA53}},
      .keepBoundWhenFlushing = ".*",
  };
}

const Register kPow(OfPow("Pow", 1.7, {
    {"32f_A11", 3.3}, {"32f_A21", 3.3}, {"32f_A24", 0.7}, {"64f_A26", 6.2e7}, {"64f_A50", 2.7},
    {"64f_A53", 1.1, PartwiseError, "Single elements take 2^(j/128) as one double"},
}));
const Register kPowx(OfPow("Powx", 1.3, {
    {"32f_A11", 3.3}, {"32f_A21", 3.3}, {"32f_A24", 0.7}, {"64f_A26", 6.2e7}, {"64f_A50", 2.2}, {"64f_A53", 1},
}));

constexpr qroStatus kDomain = qroStatusDomainWarning;

// An exponent of zero or a base of 1 gives 1 even against a signalling NaN. Otherwise that NaN
// must come back still signalling, so it may not pass through arithmetic. Only odd integer
// exponents keep the sign of the base: -0 cubed is -0, but -0 squared is +0, and 2^60 is even.
const Cases kSpecialCases("Powx?_..f_.*", {
    {{kSignallingNan, 0.0}, 1}, {{-kInf, -0.0}, 1}, {{0.0, 0.0}, 1}, {{5, -0.0}, 1},
    {{1, kSignallingNan}, 1}, {{1, -kInf}, 1}, {{-1, kInf}, 1}, {{-1, -kInf}, 1},
    {{kSignallingNan, 2.5}, kSignallingNan}, {{-1, kSignallingNan}, kSignallingNan},
    {{kSignallingNan, kDefaultNan}, kSignallingNan}, {{0.0, kDefaultNan}, kDefaultNan},
    {{2, kInf}, kInf}, {{-2, kInf}, kInf}, {{-2, -kInf}, 0.0}, {{-kInf, -kInf}, 0.0},
    {{-0.5, kInf}, 0.0}, {{-0.5, -kInf}, kInf}, {{-0.0, kInf}, 0.0},
    {{kInf, 0.5}, kInf}, {{kInf, -3}, 0.0},
    {{-kInf, 3}, -kInf}, {{-kInf, -3}, -0.0}, {{-kInf, 0.5}, kInf}, {{-kInf, -2}, 0.0}, {{-kInf, 0x1p60}, kInf},
    {{0.0, 3}, 0.0}, {{-0.0, 1}, -0.0}, {{-0.0, 3}, -0.0}, {{-0.0, 2}, 0.0}, {{-0.0, 2.5}, 0.0},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

// A zero base gives an infinity, negative only for an odd integer exponent, while a negative base
// with a fractional exponent gives a NaN. 2^23 - 0.5 is the largest float that has a fraction, the
// last place where the integer test can go wrong.
const Cases kDomainCases("Powx?_..f_.*", {
    {{0.0, -3}, kInf, kDomain}, {{-0.0, -3}, -kInf, kDomain}, {{-0.0, -2}, kInf, kDomain},
    {{-0.0, -0.5}, kInf, kDomain}, {{-0.0, -kInf}, kInf, kDomain},
    {{-8, 1.0 / 3}, kDefaultNan, kDomain}, {{-1, 1.5}, kDefaultNan, kDomain},
    {{-0x1p-140, -0x1p-149}, kDefaultNan, kDomain}, {{-1, 0x1p23 - 0.5}, kDefaultNan, kDomain},
}, {.sseFlags = kInvalid});

// Parity must be read correctly right up to the limit of the format: 2^23 + 1 is odd and 2^24 - 2
// is even. It matters even when the result underflows, since (-0.5)^2001 is -0.
const Cases kExactCases("Powx?_..f_.*", {
    {{-2, 1}, -2}, {{-2, 2}, 4}, {{-2, 3}, -8}, {{-2, 4}, 16}, {{-2, -5}, -0x1p-5}, {{4, 0.5}, 2},
    {{1, 1e30}, 1}, {{-1, 1e30}, 1}, {{-1, 0x1p23 + 1}, -1}, {{-1, 0x1p24 - 2}, 1}, {{3, 0x1p-149}, 1},
    {{0x1p-140, 0.5}, 0x1p-70}, {{-0.5, 0x1p60}, 0.0}, {{-0.5, 2001}, -0.0},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

const Cases kOverflowCases("Powx?_..f_.*", {{{-2, 0x1p60}, kInf}, {{-2, 2001}, -kInf}, {{0.5, -3e38}, kInf}});

const Cases kSingleCases("Powx?_32f_.*", {
    {{2, 127}, 0x1p127}, {{2, -149}, 0x1p-149}, {{2, -200}, 0.0}, {{-0x1p-140, 1}, -0x1p-140},
    {{0x1.fffffep127, 1}, 0x1.fffffep127},
});
const Cases kSingleOverflowFlag("Powx?_32f_.*", {{{2, 128}, kInf}, {{2, 1e6}, kInf}}, {.sseFlags = kOverflow});

// The same parity limits for doubles, with 2^52 - 0.5 as the largest fraction. 2^-1075 is a tie
// that rounds to even, hence to zero. The fifth power of 0x1.fffp-216 is just below 2^-1075, so it
// vanishes too but keeps its sign.
const Cases kDoubleCases("Powx?_64f_.*", {
    {{-1, 0x1p52 - 0.5}, kDefaultNan, kDomain}, {{-1, 0x1p52 + 1}, -1}, {{-1, 0x1p52}, 1}, {{-1, 0x1p53 + 2}, 1},
    {{2, 1023}, 0x1p1023}, {{2, 1024}, kInf}, {{2, -964}, 0x1p-964}, {{2, -1022}, 0x1p-1022},
    {{2, -1074}, 0x1p-1074}, {{2, -1075}, 0.0}, {{-0x1.fffp-216, 5}, -0.0},
    {{0x1p-1070, 0.5}, 0x1p-535}, {{0x1p-1070, -1}, kInf}, {{3, 0x1p-1074}, 1},
    {{1 - 0x1p-53, 1e308}, 0.0}, {{1e300, 1e308}, kInf},
    {{0x1.fffffffffffffp1023, 1}, 0x1.fffffffffffffp1023},
    // Where a shorter series or a coarser table would fall short.
    {{1.0078, -89000}, About{4.8138465501548164211e-301L}},
    {{0x1.0219c385fdc4fp0, 0x1.341e4e7434cccp16}, About{8.8762643751496451258e279L}},
});
const Cases kFullDoubleCases("Powx?_64f_A5.", {{{3, 1}, 3}});

const Cases kSubnormalsWhenFlushing("Powx?_..f_.*", {
    {{0x1p-144, 0.0625}, 0x1p-9}, {{2, -140}, 0x1p-140},
}, {.mode = kFlushing});
// The result is 2^0.3 times the least normal double, so it must not be flushed.
const Cases kLeastNormalWhenFlushing("Powx?_64f_.*", {{{0.5, 1021.7}, About{2.739387250180871363709446e-308L}}},
    {.mode = kFlushing});
const Cases kDoubleSubnormalsWhenFlushing("Powx?_64f_.*", {{{0x1p-1070, 0.5}, 0x1p-535}}, {.mode = kFlushing});

// A product quiets a NaN, which tells the two ways apart.
const Cases kSquares("Powx_..f_.*", {{{kSignallingNan, 2}, kQuietedNan}, {{-3, 2}, 9}});
// These variants multiply for exponents 3 and 4 as well, so the NaN comes back quieted.
// kNoHigherProducts holds the rest, where it stays signalling.
const Cases kHigherProducts("Powx_(32f_A[12]1|64f_A(26|50))", {
    {{kSignallingNan, 3}, kQuietedNan}, {{kSignallingNan, 4}, kQuietedNan}, {{-3, 3}, -27}, {{-3, 4}, 81},
});
const Cases kNoHigherProducts("Pow_..f_.*|Powx_(32f_A24|64f_A53)", {
    {{kSignallingNan, 3}, kSignallingNan}, {{kSignallingNan, 4}, kSignallingNan},
});

}  // namespace
}  // namespace qrodk::test
