// Erf, Erfc and CdfNorm.
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// The first or the last argument of a piece of the finest grid, whose ends include those of every other.
Arguments PieceEnd(Random& r) {
  // The ends are sixteenths of a power of two: ldexp(17, -3) is 2.125, and 16 with -10 gives
  // 0x1p-6, 31 with 1 gives 62.
  const double end = std::ldexp(r.Integer(16, 31), r.Integer(-10, 1));
  // The step down has to be one of the type under test. For a float function the next double below
  // `end` would be rounded back to `end` itself when Sample converts the arguments.
  const double below = r.Pick(std::nextafterf(static_cast<float>(end), 0), std::nextafter(end, 0));
  return {r.EitherSign(r.OneOf({end, below}))};
}

Arguments AnyPiece(Random& r) { return {r.EitherSign(r.Logarithmic(0x1p-8, 40))}; }

// ---- Erf ----

const Register kErf({
    .operation = "Erf",
    .exact = Mpfr(mpfr_erf),
    .quick = {erf},
    .hard = {PieceEnd, AnyPiece,
             [](Random& r) -> Arguments {
               // The factor 2^-30 to 2^30 straddles the least normal number of each type: times
               // 2^-119 it runs from 2^-149 to 2^-89, across 2^-126, and times 2^-1022 from
               // 2^-1052 to 2^-992. Erf is about 1.128 x there, so its results cross the same
               // line.
               return {r.EitherSign(r.Logarithmic(0x1p-30, 0x1p30) * r.Pick(0x1p-119, 0x1p-1022))};
             }},
    .bounds = {{"32f_A11", 2000}, {"32f_A21", 1.5}, {"32f_A24", 0.52},
               {"64f_A26", 1.5e6}, {"64f_A50", 1.6}, {"64f_A53", 0.85}},
    .keepBoundWhenFlushing = ".*",
});

// These rows serve both types, so the large argument stays below the greatest float, about 3.4e38.
// At 6 the result is only 2e-17 short of 1, less than half the spacing of doubles there.
const Cases kErfCases("Erf_.*", {
    {0.0, 0.0},
    {-0.0, -0.0},
    {6, 1},
    {-3e38, -1},
    {kInf, 1},
    {-kInf, -1},
});

const Cases kErfSingleCases("Erf_32f_.*", {
    {4, 1},
    {-0x1p-149, -0x1p-149},
    {kSignallingNan, kQuietedNan},
    {kDefaultNan, kDefaultNan},
});

// A11 jumps to 1 between 3 and the next float. The true value at 3 is about 0.999978, so the two
// sides are off by roughly 1715 and 371 ulp, both inside the bound of 2000.
const Cases kErfA11Cases("Erf_32f_A11", {{3, 0x1.ffefb4p-1}, {0x1.800002p1, 1}, {-0x1.800002p1, -1}});

const Cases kErfDoubleCases("Erf_64f_.*", {
    {1.7e308, 1},
    {-0x1p-1074, -0x1p-1074},
    {kSignallingNan, kSignallingNan},
});

// ---- Erfc ----

const Register kErfc({
    .operation = "Erfc",
    .exact = Mpfr(mpfr_erfc),
    .quick = {erfc},
    .hard = {PieceEnd, AnyPiece,
             [](Random& r) -> Arguments { return {r.single ? r.Uniform(9, 10.1) : r.Uniform(26, 27.3)}; }},
    .status = [](const Function& function, const Arguments& x) -> qroStatus {
      // The float threshold is the first argument with a subnormal result, hence >=, while the
      // double one is the last with a normal result, hence >. kErfcSingleCases and
      // kErfcDoubleCases pin both sides of each.
      const bool subnormal = function.Single() ? x[0] >= 9.194549560546875 : x[0] > 26.543258454250978;
      // Infinity is past the threshold too, but its zero is exact and must not warn.
      return subnormal && std::isfinite(x[0]) ? qroStatusUnderflowWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 4400}, {"32f_A21", 2.1}, {"32f_A24", 0.55},
               {"64f_A26", 3.6}, {"64f_A50", 3.6}, {"64f_A53", 0.8}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kErfcCases("Erfc_.*", {
    {kInf, 0.0},
    {-kInf, 2},
    {-30, 2},
    {30, 0.0, qroStatusUnderflowWarning},
});

const Cases kErfcZeroCases("Erfc_(32f_A2.|64f_.*)", {{0.0, 1}, {-0.0, 1}, {-1e-40, 1}});
// The sign of zero selects the side here. The values mirror each other about 1, since 2 minus the
// first, rounded to float, is the second; each is about 1732 ulp off.
const Cases kErfcA11ZeroCases("Erfc_32f_A11", {{0.0, 0x1.ffe4eep-1}, {-0.0, 0x1.000d88p0}});
const Cases kErfcQuietingCases("Erfc_(32f_A2.|64f_A53)", {{kSignallingNan, kQuietedNan}});
const Cases kErfcPassingCases("Erfc_(32f_A11|64f_A26|64f_A50)", {{kSignallingNan, kSignallingNan}});

// Two adjacent floats on either side of 2^-126, about 1.17549435e-38: only the second result is
// subnormal, so only the second warns.
const Cases kErfcSingleCases("Erfc_32f_.*", {
    {9.194548606872559, About{1.175512664e-38}},
    {9.194549560546875, About{1.175491928e-38}, qroStatusUnderflowWarning},
});

// Near 10.054 the exact value has fallen to about 2^-150, half the least subnormal float, so the
// result becomes zero.
const Cases kErfcPiecewiseCases("Erfc_32f_A2.", {
    {-3.8325064182281494, 1.9999998807907104},
    {10.054195404052734, 0.0, qroStatusUnderflowWarning},
});

// This result is all but halfway between two floats.
const Cases kErfcHalfwayAlone("Erfc_32f_A2.", {{-3.8325066566467285, 2}}, {.placement = kAlone});
// One float below 2, where the same argument alone gives 2. Both are about half an ulp from the
// exact value, so the accuracy bounds accept either, and the placement decides which is expected.
const Cases kErfcHalfwayInBlock("Erfc_32f_A2.", {{-3.8325066566467285, 1.9999998807907104}},
                                {.placement = kInBlock});

// With 9.5 underflowing, the whole call must return the warning, yet its neighbour must keep the
// value expected in a block. Source and destination are one array, so an argument is gone once its
// result is stored.
TEST(Erfc_32f, FastBlockWarnsInPlace) {
  for (const auto function : {qrosErfc_32f_A21, qrosErfc_32f_A24}) {
    float x[] = {1, 9.5f, -3.8325066566467285f, 1};
    EXPECT_EQ(function(x, x, 4), qroStatusUnderflowWarning);
    EXPECT_EQ(x[2], 1.9999998807907104f);
  }
}

// The first two arguments are adjacent doubles around the least normal result, 2^-1022. The last
// two are adjacent as well, around the point where the least subnormal gives way to zero.
const Cases kErfcDoubleCases("Erfc_64f_.*", {
    {26.543258454250978, About{2.225073858507605656e-308L}},
    {0x1.a8b12fc6e4892p4, About{2.225073858507185707e-308L}, qroStatusUnderflowWarning},
    {27, 0x19e0fp-1074, qroStatusUnderflowWarning},
    {27.226017111108362, 0x1p-1074, qroStatusUnderflowWarning},
    {27.226017111108366, 0.0, qroStatusUnderflowWarning},
});

const Cases kErfcA53Cases("Erfc_64f_A53", {{1, 0.15729920705028513}, {-1, 1.8427007929497148}});

// ---- CdfNorm ----

// erfc(-x / sqrt 2) / 2. Far out, erfc magnifies the error of its argument by 11 bits.
int MpfrCdfNorm(mpfr_ptr result, mpfr_srcptr x, mpfr_rnd_t rounding) {
  // The result has 64 bits, so 128 leave ample room for the 11 that erfc loses. The macro puts the
  // number on the stack, so there is nothing to clear.
  MPFR_DECL_INIT(scaled, 128);
  mpfr_sqrt_ui(scaled, 2, rounding);
  mpfr_div(scaled, x, scaled, rounding);
  mpfr_neg(scaled, scaled, rounding);
  mpfr_erfc(result, scaled, rounding);
  // Halving only lowers the exponent, so erfc's rounding to the result's precision is the last
  // one. For x = -1, erfc(0.7071) is 0.3173 and the result 0.1587.
  return mpfr_div_2ui(result, result, 1, rounding);
}

// The two lowest arguments still give the least subnormal of their type, 2^-149 and 2^-1074;
// anything below them gives zero.
constexpr double kLowestSingle = -14.170185089111328;
constexpr double kLowestDouble = -38.485408335567335;
constexpr double kLastNormal = -37.51937934714449;

// This holds for arguments whose result is zero as well. A26 returns zero from there on, at -38
// for instance, so its exception sets no limit, while A53 is held to 1.05 ulp.
bool SubnormalResult(const Trial& trial) { return trial.x[0] < kLastNormal; }

const Register kCdfNorm({
    .operation = "CdfNorm",
    .exact = Mpfr(MpfrCdfNorm),
    .quick = {[](double x) { return erfc(-x / std::numbers::sqrt2) / 2; }},
    .hard = {PieceEnd, AnyPiece,
             [](Random& r) -> Arguments { return {r.single ? r.Uniform(-14.2, -12) : r.Uniform(-38.5, -37)}; }},
    .status = [](const Function& function, const Arguments& x) -> qroStatus {
      // A26 reaches zero without a warning, and the zero at minus infinity is exact.
      if (function.Accuracy() == 26 || !std::isfinite(x[0])) return qroStatusOk;
      // Unlike Erfc, CdfNorm warns only once the result is zero: -38 gives a double subnormal with
      // qroStatusOk.
      return x[0] < (function.Single() ? kLowestSingle : kLowestDouble) ? qroStatusUnderflowWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 1.8}, {"32f_A21", 1.8}, {"32f_A24", 0.54},
               {"64f_A26", 3e7}, {"64f_A50", 4}, {"64f_A53", 0.85}},
    .exceptions = {{"64f_A26", "the result is subnormal", SubnormalResult},
                   {"64f_A53", "the result is subnormal", SubnormalResult, 1.05}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kCdfNormCases("CdfNorm_.*", {
    {kInf, 1},
    {-kInf, 0.0},
    {8.3, 1},
    {kSignallingNan, kQuietedNan},
});

const Cases kCdfNormSingleCases("CdfNorm_32f_.*", {
    {0.0, 0.5},
    {-0.0, 0.5},
    {-0x1p-149, 0.5},
    {1, 0.84134477},
    {-1, 0.15865526},
    {kLowestSingle, 0x1p-149},
    {-0x1.c5722ap3, 0.0, qroStatusUnderflowWarning},
    {0x1.5ae1p2, 0x1.fffffep-1},
    {0x1.5ae102p2, 1},
    {Bits{0xFFC12345}, Bits{0x7FC12345}},
});

// Both zeros land just above one half, and a tiny negative argument lands equally far below it, so
// the two results add up to 1.
const Cases kCdfNormA26Cases("CdfNorm_64f_A26", {
    {0.0, 0.5000000000215112},
    {-0.0, 0.5000000000215112},
    {-1e-300, 0.4999999999784888},
    {1, 0.841344746069621},
    {-1, 0.15865525393037902},
    {kLastNormal, 2.225073855593843e-308},
    {-0x1.2c27b05bf1a0bp5, 0.0},
    {-38, 0.0},
    {-40, 0.0},
    {8.292361075813595, 1},
    {Bits{0xFFF8123456789ABC}, Bits{0x7FF8123456789ABC}},
});

// The NaN loses its sign and the low 27 bits of its payload, whereas A26 clears the sign alone.
const Cases kCdfNormDoubleCases("CdfNorm_64f_A5.", {
    {0.0, 0.5},
    {-0.0, 0.5},
    {1, 0.8413447460685429},
    {-1, 0.15865525393145705},
    {-38, 2.88542835e-316},
    {kLowestDouble, 0x1p-1074},
    {-0x1.33e21dc3f3bd8p5, 0.0, qroStatusUnderflowWarning},
    {8.292361075813595, 0.9999999999999999},
    {0x1.095b059d67c4dp3, 1},
    {Bits{0xFFF812345FFFFFFF}, Bits{0x7FF8123458000000}},
});

// In the caller's directed rounding, Phi(x) = b - P * E with E signed by x: taking the tail away rounds the
// other way from adding it negated. The values follow from that order of operations.
const Cases kCdfNormRoundingDown("CdfNorm_64f_A26", {
    {Bits{0xC0096C08452A0DE0}, Bits{0x3F48514B75BD9F35}},
    {Bits{0xC0400CD4C2783BE2}, Bits{0x1114B9F2EE58CEBD}},
}, {.mode = kRoundingDown});
const Cases kCdfNormRoundingUp("CdfNorm_64f_A26", {
    {Bits{0xC0096C08452A0DE0}, Bits{0x3F48514B75BD9F42}},
    {Bits{0xC0400CD4C2783BE2}, Bits{0x1114B9F2EE58CA12}},
}, {.mode = kRoundingUp});
// The same for the subnormal results of A50, and its square of x formed negative.
const Cases kCdfNormA50RoundingDown("CdfNorm_64f_A50", {
    {Bits{0xC0432C4DC5272C89}, Bits{0x000000000000006A}},
    {Bits{0xC042BF1486774F1E}, Bits{0x0025AEC6EF8A8906}},
}, {.mode = kRoundingDown});
// Rounding up need not give the larger result, because the mode acts on each inner step: the first
// row is 0x69 here and 0x6A when rounding down.
const Cases kCdfNormA50RoundingUp("CdfNorm_64f_A50", {
    {Bits{0xC0432C4DC5272C89}, Bits{0x0000000000000069}},
    {Bits{0xC040489235F4320B}, Bits{0x0FB7F07FC1F9CA47}},
}, {.mode = kRoundingUp});

// The result is a constant here, so only the error hook can raise the flag.
const Cases kUnderflowFlagCases("Erfc_.*", {{30, 0.0, qroStatusUnderflowWarning}}, {.sseFlags = kUnderflow});
// A26 is left out because it returns this zero with qroStatusOk.
const Cases kCdfNormFlagCases("CdfNorm_(32f_.*|64f_A5.)", {{-40, 0.0, qroStatusUnderflowWarning}},
                              {.sseFlags = kUnderflow});

}  // namespace
}  // namespace qrodk::test
