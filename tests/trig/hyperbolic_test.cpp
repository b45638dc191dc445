// Sinh, Cosh and Tanh.
#include "support/cases.h"

namespace qrodk::test {
namespace {

// ---- Sinh and Cosh ----

constexpr double kLastFiniteSingle = 0x1.65a9f8p6, kFirstOverflowSingle = 0x1.65a9fap6;
// Each pair holds two neighbouring numbers of its precision, so the cases built on them catch a
// limit that is off by one step.
constexpr double kLastFiniteDouble = 0x1.633ce8fb9f87dp9, kFirstOverflowDouble = 0x1.633ce8fb9f87ep9;

qroStatus OverflowStatus(const Function& function, const Arguments& x) {
  // The comparison is strict because the limit itself still has a finite result. An infinite
  // argument passes it too, but its infinite result is exact, so isfinite turns the warning off.
  const bool overflows = std::abs(x[0]) > (function.Single() ? kLastFiniteSingle : kLastFiniteDouble);
  return overflows && std::isfinite(x[0]) ? qroStatusOverflowWarning : qroStatusOk;
}

// The upper ends 90 and 711 lie just past the overflow points near 89.416 and 710.476, so some of
// the samples overflow.
const std::vector<Sampler> kSinhCoshHard = {
    [](Random& r) -> Arguments { return {r.EitherSign(r.Uniform(0, r.Pick(90, 711)))}; },
    [](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-8, 2))}; },
    // Where one formula gives way to another.
    [](Random& r) -> Arguments {
      return {r.EitherSign(r.Near(r.single ? r.OneOf({0.216, 16, 88.0242691, 89.4105606, kLastFiniteSingle})
                                           : r.OneOf({0x1p-5, 0x1.1eb85p-5, 0x3p-5, 0.125, 0x1.facfcp-3})))};
    },
    [](Random& r) -> Arguments {
      const double edge = r.OneOf({0x1.62331p9, 0x1.62336p9, 708.4018337446123, 710.4704448615958, 710.47586});
      // In single precision the edge goes unused; the range from 88 to 89.5 covers the overflow
      // point at 89.416 instead.
      return {r.EitherSign(r.single ? r.Uniform(88, 89.5) : r.Near(edge))};
    },
};

const Register kSinh({
    .operation = "Sinh",
    .exact = Mpfr(mpfr_sinh),
    .quick = {sinh},
    .hard = kSinhCoshHard,
    .status = OverflowStatus,
    .bounds = {{"32f_A11", 320}, {"32f_A21", 4.2}, {"32f_A24", 0.51},
               {"64f_A26", 3.5}, {"64f_A50", 3.5}, {"64f_A53", 0.8}},
    .keepBoundWhenFlushing = ".*",
});

const Register kCosh({
    .operation = "Cosh",
    .exact = Mpfr(mpfr_cosh),
    .quick = {cosh},
    .hard = kSinhCoshHard,
    .status = OverflowStatus,
    .bounds = {{"32f_A11", 320}, {"32f_A21", 2.4}, {"32f_A24", 0.76},
               {"64f_A26", 4.2}, {"64f_A50", 4.2}, {"64f_A53", 0.8}},
    .keepBoundWhenFlushing = ".*",
});

// Infinity in gives infinity out without the overflow flag, unlike the large finite arguments
// further down, which must raise it.
const Cases kSinhCases("Sinh_..f_.*", {
    {0.0, 0.0},
    {-0.0, -0.0},
    {-0x1p-149, -0x1p-149},
    {kInf, kInf},
    {-kInf, -kInf},
}, {.notSseFlags = kInvalid | kOverflow});

const Cases kCoshCases("Cosh_..f_.*", {
    {0.0, 1},
    {-0.0, 1},
    {kInf, kInf},
    {-kInf, kInf},
}, {.notSseFlags = kInvalid | kOverflow});

// -3e38 is still finite as a float, so one row serves both precisions. Sinh passes the sign on to
// its infinity and Cosh drops it.
const Cases kSinhOverflow("Sinh_..f_.*", {{-3e38, -kInf, qroStatusOverflowWarning}}, {.sseFlags = kOverflow});
const Cases kCoshOverflow("Cosh_..f_.*", {{-3e38, kInf, qroStatusOverflowWarning}}, {.sseFlags = kOverflow});

const Cases kSingleCases("(Sinh|Cosh)_32f_.*", {
    {kFirstOverflowSingle, kInf, qroStatusOverflowWarning},
    {kSignallingNan, kQuietedNan},
    {Bits{0x7FC02040}, Bits{0x7FC02040}},  // read as a number, its payload makes an infinite scale
});

const Cases kSinhSingleCases("Sinh_32f_.*", {{0x1p-12, 0x1p-12}, {Bits{0xFF800123}, Bits{0xFFC00123}}});
// Both functions quiet this NaN and keep its payload 0x123, but Cosh also clears the sign bit.
const Cases kCoshSingleCases("Cosh_32f_.*", {{Bits{0xFF800123}, Bits{0x7FC00123}}});

// The first-order formula gives 2^128 here.
const Cases kLastFiniteA11("(Sinh|Cosh)_32f_A11", {{kLastFiniteSingle, Bits{0x7F7FFFFF}}},
                           {.notSseFlags = kOverflow});
const Cases kLastNegativeSinhA11("Sinh_32f_A11", {{-kLastFiniteSingle, Bits{0xFF7FFFFF}}}, {.notSseFlags = kOverflow});
const Cases kLastNegativeCoshA11("Cosh_32f_A11", {{-kLastFiniteSingle, Bits{0x7F7FFFFF}}}, {.notSseFlags = kOverflow});
// A11 is held to the largest finite float, 3.40282347e38, about 190 steps above this more accurate
// value and inside its bound of 320.
const Cases kLastFinite("(Sinh|Cosh)_32f_A2.", {{kLastFiniteSingle, 3.40281961e38}}, {.notSseFlags = kOverflow});

// A11 returns x itself here. The dropped term x^3 / 6 is about 2.6e-8, or 56 steps at this size.
const Cases kSinhA11Cases("Sinh_32f_A11", {{0.0054, 0.0054}});
// Here x^2 / 2 is dropped, about 1.46e-5, or some 122 steps above 1.
const Cases kCoshA11Cases("Cosh_32f_A11", {{0.0054, 1}});

const Cases kDoubleCases("(Sinh|Cosh)_64f_.*", {
    {709, About{4.1092037307774860946e307L}},
    {kLastFiniteDouble, About{1.7976931348621743821e308L}},
    {kFirstOverflowDouble, kInf, qroStatusOverflowWarning},
});

const Cases kSinhDoubleCases("Sinh_64f_.*", {{-0x1p-1074, -0x1p-1074}});
// A signalling NaN comes back from these variants still signalling, with its bits unchanged.
const Cases kSinhNan("Sinh_64f_A(26|50)", {{kSignallingNan, kSignallingNan}, {kDefaultNan, kDefaultNan}});
const Cases kCoshNan("Cosh_64f_A(26|50)", {{Bits{0xFFF0000000000123}, Bits{0x7FF8000000000123}}});
// A53 replaces either NaN with a word of all ones, so nothing of the payload survives.
const Cases kAllOnesNan("(Sinh|Cosh)_64f_A53", {{kSignallingNan, Bits{~Word{0}}}, {kDefaultNan, Bits{~Word{0}}}});

// ---- Tanh ----

const Register kTanh({
    .operation = "Tanh",
    .exact = Mpfr(mpfr_tanh),
    .quick = {tanh},
    .hard = {[](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-8, 24))}; },
             [](Random& r) -> Arguments {  // the ends of the pieces
               // The products run from 16 * 2^-9 = 1/32 up to 31 and cut each power of two into
               // sixteen pieces.
               return {r.EitherSign(r.Near(std::ldexp(r.Integer(16, 31), r.Integer(-9, 0))))};
             }},
    .bounds = {{"32f_A11", 2750}, {"32f_A21", 1.03}, {"32f_A24", 0.52},
               {"64f_A26", 1.4}, {"64f_A50", 1.4}, {"64f_A53", 0.76}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kTanhCases("Tanh_..f_.*", {
    {0.0, 0.0},
    {-0.0, -0.0},
    {-0x1p-149, -0x1p-149},
    {20, 1},
    {-3e38, -1},
    {kDefaultNan, kDefaultNan},
}, {.notSseFlags = kInvalid | kOverflow});

const Cases kQuietInfinity("Tanh_32f_A(11|21)", {{kInf, 1}, {-kInf, -1}}, {.notSseFlags = kInvalid});
// The results match those of A11 and A21, but these variants raise the invalid flag on the way, so
// the two groups need separate tables.
const Cases kInvalidInfinity("Tanh_(32f_A24|64f_.*)", {{kInf, 1}, {-kInf, -1}}, {.sseFlags = kInvalid});
const Cases kTanhSingleNan("Tanh_32f_.*", {{kSignallingNan, kQuietedNan}}, {.sseFlags = kInvalid});
// The double-precision variants hand the signalling NaN back as it is, where the single-precision
// ones quiet it; both raise the flag.
const Cases kTanhDoubleNan("Tanh_64f_.*", {{kSignallingNan, kSignallingNan}}, {.sseFlags = kInvalid});

// The true ratio tanh(x) / x is about 0.999919 here, so the pinned result is some 1370 steps too
// small, about half of what the bound of 2750 allows.
const Cases kTanhA11Cases("Tanh_32f_A11", {{0x1p-6, 0.99983695112684901 * 0x1p-6}, {10, 1}});
const Cases kTanhSingleCases("Tanh_32f_A2.", {{0x1.fffffep-13, 0x1.fffffep-13}, {10, 1}});

const Cases kTanhDoubleCases("Tanh_64f_.*", {
    {0x1.fffffffffffffp-28, 0x1.fffffffffffffp-28},
    {-0x1p-1074, -0x1p-1074},
    {1.7e308, 1},
});

// All but the leading 26 bits of this x make a subnormal number.
const Cases kTanhFlushing("Tanh_64f_.*", {{0x1.0000007ffffffp-1000, 0x1.0000007ffffffp-1000}}, {.mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
