// The complex functions that run on scalar kernels. The circular functions are rotations of the hyperbolic
// ones, so the tables of special values are tried on the latter.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

#include "support/cases.h"

namespace qrodk::test {
namespace {

using std::numbers::pi;

constexpr std::string_view kAllUnary = "((Sin|Cos|Tan|Asin|Acos|Atan)h?|Log10)_..fc_.*";

// ---- Accuracy ----

Arguments InAnyOctant(Random& r, double a, double b) {
  if (r.Integer(0, 1) == 0) std::swap(a, b);
  return {r.EitherSign(a), r.EitherSign(b)};
}

// Parts of any size, but within 2^70 of each other: MPC takes very long over the rest.
Arguments AnySize(Random& r) {
  const double a = r.Anything();
  return InAnyOctant(r, a, a * r.Logarithmic(0x1p-70, 1));
}

Arguments AnyModerateSize(Random& r) {
  return InAnyOctant(r, r.Logarithmic(0x1p-40, 64), r.Logarithmic(0x1p-40, 64));
}

Arguments NearOrigin(Random& r) { return {r.Uniform(-2, 2), r.Uniform(-2, 2)}; }
Arguments NearUnits(Random& r) { return InAnyOctant(r, r.Near(1), r.Logarithmic(0x1p-90, 1)); }
Arguments OnAxes(Random& r) { return InAnyOctant(r, r.OneOf({r.Near(1), r.Uniform(0, 4), r.Anything()}), 0); }

Arguments NearUnitCircle(Random& r) {
  const double angle = r.OneOf({r.Uniform(0, pi / 4), r.Logarithmic(0x1p-27, 0.5)});
  const double a = std::cos(angle), radius = r.OneOf({1, r.Near(1)});
  return InAnyOctant(r, radius * a, radius * std::sqrt((1 - a) * (1 + a)));
}

// Up to where e^x overflows and a little beyond, at any angle and at the zeros of the sine and the cosine.
template <bool Circular>
Arguments GrowingAndTurning(Random& r) {
  const double x = r.EitherSign(r.OneOf({r.Uniform(0, r.Pick(110, 760)), r.Logarithmic(0x1p-30, 30)}));
  const double y = r.OneOf({r.Near(r.Integer(-99, 99) * pi / 2), r.EitherSign(r.Logarithmic(0x1p-90, 0x1p40)),
                            r.EitherSign(r.Logarithmic(1, r.Pick(0x1p127, 0x1p1023)))});
  return Circular ? Arguments{y, x} : Arguments{x, y};
}

std::vector<Bound> Bounds(double ulps, ErrorMeasure error = PartwiseError, const char* note = nullptr) {
  std::vector<Bound> bounds;
  for (const char* name : {"32fc_A11", "32fc_A21", "32fc_A24"}) bounds.push_back({name, 0.501, error, note});
  for (const char* name : {"64fc_A26", "64fc_A50", "64fc_A53"}) bounds.push_back({name, ulps, error, note});
  return bounds;
}

using MpcUnary = int (*)(mpc_ptr, mpc_srcptr, mpc_rnd_t);

template <bool Circular>
Accuracy Direct(std::string_view operation, MpcUnary exact) {
  return {.operation = operation, .exact = Mpc(exact), .wide = GrowingAndTurning<Circular>,
          .hard = {AnyModerateSize, NearOrigin}, .bounds = Bounds(0.51)};
}

Accuracy Inverse(std::string_view operation, MpcUnary exact, double ulps, std::vector<Exception> exceptions = {}) {
  return {.operation = operation, .exact = Mpc(exact), .wide = AnySize,
          .hard = {AnyModerateSize, NearOrigin, NearUnits, OnAxes, NearUnitCircle}, .bounds = Bounds(ulps),
          .exceptions = std::move(exceptions)};
}

const Exception kCancelledModulus = {"64fc_.*", "the real part cancels to below 2^-70", [](const Trial& t) {
  return std::abs(t.exact[0]) < 0x1p-70 && std::max(std::abs(t.x[0]), std::abs(t.x[1])) < 1;
}};

const Register kUnary[] = {
    Register(Direct<true>("Sin", mpc_sin)),        Register(Direct<false>("Sinh", mpc_sinh)),
    Register(Direct<true>("Cos", mpc_cos)),        Register(Direct<false>("Cosh", mpc_cosh)),
    Register(Direct<true>("Tan", mpc_tan)),        Register(Direct<false>("Tanh", mpc_tanh)),
    Register(Inverse("Asin", mpc_asin, 0.51)),     Register(Inverse("Asinh", mpc_asinh, 0.51)),
    Register(Inverse("Acos", mpc_acos, 0.51)),     Register(Inverse("Acosh", mpc_acosh, 0.51)),
    Register(Inverse("Atan", mpc_atan, 0.53)),     Register(Inverse("Atanh", mpc_atanh, 0.53)),
    Register(Inverse("Log10", mpc_log10, 0.53, {kCancelledModulus})),
};

// The error of b ln a, rounded to double, becomes a relative error of the power.
double PowerError(const Trial& t) {
  const double size = std::abs(std::complex(t.x[2], t.x[3]) * std::log(std::complex(t.x[0], t.x[1])));
  return NormwiseError(t) / (1 + size * (t.function.Single() ? 0x1p-26 : 1));
}

// An exponent that takes the base to a power of any size, subnormal included.
template <Sampler Base>
Arguments WithExponent(Random& r) {
  const Arguments a = Base(r);
  const std::complex ln = std::log(std::complex(a[0], a[1]));
  const std::complex product(r.Uniform(r.Pick(-104, -745), r.Pick(88, 709)), r.Uniform(-100, 100));
  const std::complex b = product / (std::abs(ln) < 0x1p-16 ? 1 : ln) * r.OneOf({1, r.Logarithmic(0x1p-12, 1)});
  return {a[0], a[1], b.real(), b.imag()};
}

Accuracy Power(std::string_view operation) {
  return {.operation = operation, .exact = Mpc(mpc_pow), .wide = WithExponent<AnySize>,
          .hard = {WithExponent<NearOrigin>, WithExponent<NearUnitCircle>},
          .bounds = Bounds(2.5, PowerError, "Normwise; in double, divided by 1 + |b ln a|")};
}

const Register kPow(Power("Pow"));
const Register kPowx(Power("Powx"));

// Wherever the mathematics gives a number, zeros and infinities have their signs too: on both sides of every cut,
// at the branch points, and at infinity in every direction.
TEST(ComplexElementwise, SignsOnAxesAndAtInfinity) {
  std::vector<double> parts;
  for (const double size : {0.0, 0x1p-140, 0.5, 1.0, 2.0, 4.0, 5.0, kInf}) parts.insert(parts.end(), {size, -size});
  for (const Group& group : Groups()) {
    const Function& function = *group[0].function;
    if (!Matches(function.name, kAllUnary)) continue;
    for (const double x : parts) {
      for (const double y : parts) {
        const Exact exact = group[0].accuracy->exact({x, y});
        if (std::isnan(exact[0]) || std::isnan(exact[1])) continue;
        Batch batch(function, 1);
        batch.Set(0, {x, y});
        batch.Run();
        for (int k = 0; k < 2; ++k) {
          const double part = ToDouble(function, batch.Result(0, k));
          EXPECT_TRUE(std::signbit(part) == std::signbit(exact[k]) &&
                      Ulps(function.Single(), part, exact[k], exact[k]) <= group[0].bound->ulps)
              << function.name << " of " << x << ", " << y << ": part " << k << " is " << part;
        }
      }
    }
  }
}

// ---- NaNs. Where both parts are NaNs they differ, so that the result shows which one it took. ----

constexpr Nan kIn = kSignallingNan, kOut = kQuietedNan, kOther = kDefaultNan;

const Cases kNanSpreads(kAllUnary, {
    {{kIn, 2}, {kOut, kOut}},
    {{2, kIn}, {kOut, kOut}},
    {{kOther, -2}, {kOther, kOther}},
});
const Cases kNansStayInTheirParts("(Sinh|Cosh|Tanh|Asinh|Acos|Acosh|Atanh)_..fc_.*",
                                  {{{kIn, kOther}, {kOut, kOther}}});
const Cases kNanOnRealAxis("(Sinh|Cosh|Tanh|Asinh)_..fc_.*", {{{kIn, -0.0}, {kOut, -0.0}}});
const Cases kNanBesideZero("(Acos|Acosh|Atanh|Log10)_..fc_.*", {{{kIn, -0.0}, {kOut, kOut}}});
const Cases kZeroBesideNan("(Tanh|Asinh|Acosh|Log10)_..fc_.*", {{{0.0, kIn}, {kOut, kOut}}});
const Cases kNanBesideInfinity("(Asinh|Acosh|Log10)_..fc_.*", {{{kIn, -kInf}, {kInf, kOut}}});
const Cases kInfinityBesideNan("(Cosh|Acosh|Log10)_..fc_.*", {{{-kInf, kIn}, {kInf, kOut}}});
const Cases kSignedInfinityBesideNan("(Sinh|Asinh)_..fc_.*", {{{-kInf, kIn}, {-kInf, kOut}}});

const Cases kInfiniteAngle("(Sinh|Cosh|Tanh)_..fc_.*", {{{1, kInf}, {kDefaultNan, kDefaultNan}}},
                           {.x87Flags = kInvalid});

const Cases kCoshCases("Cosh_..fc_.*", {
    {{0.0, kIn}, {kOut, -0.0}},
    {{0.0, kInf}, {kDefaultNan, 0.0}},
    {{-0.0, kInf}, {kDefaultNan, -0.0}},
    {{-kInf, kInf}, {kInf, kDefaultNan}},
    {{kIn, kInf}, {kOut, kDefaultNan}},
});

const Cases kSinhCases("Sinh_..fc_.*", {
    {{-0.0, kIn}, {-0.0, kOut}},
    {{-0.0, kInf}, {-0.0, kDefaultNan}},
    {{-kInf, kInf}, {-kInf, kDefaultNan}},
});

const Cases kTanhCases("Tanh_..fc_.*", {
    {{0.0, kInf}, {kDefaultNan, kDefaultNan}},
    {{kInf, kOther}, {1, 0.0}},
    {{kInf, -kInf}, {1, -0.0}},
    {{kIn, kInf}, {kOut, kOut}},
    {{20, 0.0}, {1, 0.0}},
});

const Cases kAcosCases("Acos_..fc_.*", {
    {{0.0, kIn}, {pi / 2, kOut}},
    {{kInf, kIn}, {kOut, kInf}},
    {{kIn, kInf}, {kOut, -kInf}},
});

const Cases kAtanhCases("Atanh_..fc_.*", {
    {{-0.0, kIn}, {-0.0, kOut}},
    {{-kInf, kIn}, {-0.0, kOut}},
    {{kOther, -kInf}, {0.0, -pi / 2}},
});

// The angle at infinity is that of the arc tangent of y, which is inexact in the x87 unit only.
const std::vector<Case> kAtanhAtImaginaryInfinity = {
    {{1, kInf}, {0.0, pi / 2}},
    {{-kInf, -kInf}, {-0.0, -pi / 2}},
};
const Cases kAtanhAtImaginaryInfinityFlags("Atanh_..fc_.*", kAtanhAtImaginaryInfinity, {.x87Flags = kInexact});
const Cases kAtanhAtImaginaryInfinityInDouble("Atanh_64fc_.*", kAtanhAtImaginaryInfinity,
                                              {.notSseFlags = kInexact});
const Cases kAtanhOfSubnormalAtInfinity("Atanh_64fc_.*", {{{-1e-310, kInf}, {-0.0, pi / 2}}},
                                        {.sseFlags = kInexact, .x87Flags = kInexact});

const Cases kLog10Cases("Log10_..fc_.*", {
    {{kIn, kOther}, {kOut, kOut}},
    {{10, 0.0}, {1, 0.0}},
    {{1, -kInf}, {kInf, -0.6821881769209207}},
    {{kInf, kInf}, {kInf, 0.34109408846046035}},
    {{-kInf, kInf}, {kInf, 1.0232822653813811}},
    {{-kInf, 1}, {kInf, 1.3643763538418414}},
});

// ---- The ends of the range, and flags ----

const std::vector<Case> kOverflowingCosh = {
    {{3000, 1}, {kInf, kInf}},
    {{-3000, 2}, {-kInf, -kInf}},
    {{3000, -0x1p-120}, {kInf, -kInf}},
};
const Cases kCoshOverflows("Cosh_..fc_.*", kOverflowingCosh, {.sseFlags = kOverflow});
const Cases kCoshOverflowsTowardZero("Cosh_64fc_.*", kOverflowingCosh, {.mode = kRoundingTowardZero});
const Cases kSinhOverflows("Sinh_..fc_.*", {{{-3000, 1}, {-kInf, kInf}}}, {.sseFlags = kOverflow});
const Cases kOverflowMeetsSubnormal("(Sinh|Cosh)_64fc_.*", {{{3000, -1e-310}, {kInf, -kInf}}}, {.mode = kFlushing});
const Cases kNarrowingOverflows("Cosh_32fc_.*", {{{100, 0.0}, {kInf, 0.0}}}, {.sseFlags = kOverflow});

const Cases kTanhSaturates("Tanh_..fc_.*", {{{600, 1}, {1, 0.0}}, {{-600, 2}, {-1, -0.0}}},
                           {.sseFlags = kInexact | kUnderflow});
const Cases kRealTanhSaturates("Tanh_..fc_.*", {{{-600, 0.0}, {-1, 0.0}}},
                               {.sseFlags = kInexact, .notSseFlags = kUnderflow});
// Far out, the imaginary part's sign comes from sin y cos y, in the x87 unit, even where |y| < 1 fixes it.
const Cases kTanhSaturatesBelowOne("Tanh_..fc_.*", {{{600, 0.5}, {1, 0.0}}, {{-600, -0.5}, {-1, -0.0}}},
                                   {.sseFlags = kInexact | kUnderflow, .x87Flags = kInexact});
// Under a directed rounding the real part is tanh x rounded, which lies just inside +-1.
const Cases kTanhSaturatesDown("Tanh_64fc_.*", {
    {{600, 0.0}, {0x1.fffffffffffffp-1, 0.0}},
    {{600, 1}, {0x1.fffffffffffffp-1, 0.0}},
    {{-600, 0.0}, {-1, 0.0}},
}, {.mode = kRoundingDown});
const Cases kTanhSaturatesUp("Tanh_64fc_.*", {
    {{600, 0.0}, {1, 0.0}},
    {{-600, 2}, {-0x1.fffffffffffffp-1, -0.0}},
}, {.mode = kRoundingUp});
const Cases kFloatTanhSaturatesDown("Tanh_32fc_.*", {
    {{600, 0.0}, {0x1.fffffep-1, 0.0}},
    {{-600, 1}, {-1, 0.0}},
}, {.mode = kRoundingDown});
const Cases kFloatTanhSaturatesUp("Tanh_32fc_.*", {{{-600, 0.0}, {-0x1.fffffep-1, 0.0}}}, {.mode = kRoundingUp});
// tan(iy) = i tanh y, where the rotation negates the part of tanh(-y) and with it the direction of rounding.
const Cases kTanSaturatesDown("Tan_64fc_.*", {{{0.0, 600}, {0.0, 1}}}, {.mode = kRoundingDown});
const Cases kTanSaturatesUp("Tan_64fc_.*", {{{0.0, 600}, {0.0, 0x1.fffffffffffffp-1}}}, {.mode = kRoundingUp});
const Cases kTanhOfInfinity("Tanh_..fc_.*", {{{-kInf, 3}, {-1, -0.0}}}, {.notSseFlags = kInexact | kUnderflow});

// A subnormal part raises underflow even where it is rounded exactly.
const Cases kSubnormalFloat("(Sinh|Tanh|Asinh|Atanh)_32fc_.*", {
    {{0x1p-140, 0.0}, {0x1p-140, 0.0}},
    {{0.0, 0x1p-140}, {0.0, 0x1p-140}},
}, {.sseFlags = kUnderflow});
const Cases kSubnormalDouble("(Sinh|Tanh|Asinh|Atanh)_64fc_.*", {
    {{1e-310, 0.0}, {1e-310, 0.0}},
    {{0.0, 1e-310}, {0.0, 1e-310}},
    {{1e-310, -1e-200}, {1e-310, -1e-200}},
}, {.sseFlags = kUnderflow});

// Parts far apart in size, whose squares only the extended range holds.
const Cases kLopsidedAcosh("Acosh_64fc_.*", {
    {{1e-300, 1e-300}, {1e-300, pi / 2}},
    {{1, 0x1p-1000}, {0x1p-500, 0x1p-500}},
    {{0x1p1000, -0x1p-10}, {About{1001 * std::numbers::ln2_v<long double>}, -0x1p-1010}},
});
const Cases kLopsidedAtanh("Atanh_64fc_.*", {
    {{1, 0x1p-1000}, {About{500.5L * std::numbers::ln2_v<long double>}, pi / 4}},
    {{0x1p1000, -0x1p-1000}, {0x1p-1000, -pi / 2}},
});

const Cases kConstantIsInexact("Acos_64fc_.*", {{{0.0, 0.0}, {pi / 2, -0.0}}}, {.sseFlags = kInexact});
const Cases kAtanhPole("Atanh_..fc_.*", {{{1, 0.0}, {kInf, 0.0}}}, {.x87Flags = kDivideByZero});
const Cases kLog10Pole("Log10_..fc_.*", {{{-0.0, -0.0}, {-kInf, -1.3643763538418414}}},
                       {.sseFlags = kDivideByZero});

// ---- Pow ----

const Cases kPowCases("Powx?_..fc_.*", {
    {{2, 0.0, 3, 0.0}, {7.999999999999998, 0.0}},
    {{-1, 0.0, 0.5, 0.0}, {6.123233995736766e-17, 1}},
    {{-1, -0.0, 0.5, 0.0}, {6.123233995736766e-17, -1}},
    {{0.0, 0.0, 0.0, 0.0}, {kAnyNan, kAnyNan}},
    {{3, 4, 0.0, 0.0}, {1, 0.0}},
    {{0.0, 2, 3001.5, 0.0}, {-kInf, kInf}},
    {{0.0, 2, -3001.5, 0.0}, {-0.0, -0.0}},
    {{kIn, 1, 2, 1}, {kOut, kOut}},
});
const Cases kPowOfZero("Powx?_..fc_.*", {{{0.0, 0.0, 2, 0.0}, {0.0, 0.0}}},
                       {.sseFlags = kInvalid, .x87Flags = kDivideByZero});

}  // namespace
}  // namespace qrodk::test
