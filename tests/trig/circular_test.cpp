/*
 * Checks sine, cosine, their paired forms and the tangent against MPFR, with samplers that aim at
 * angles where reduction by multiples of pi/2 is hardest. The registrations share one list of
 * samplers and give each variant its own error bound; tables of cases then pin exact bits, NaNs,
 * signs of zero and raised flags for the variants that a name pattern picks. The last test finds
 * out which elements of an array left the vector formula: it compares their results with those of
 * a known scalar run, so it needs an argument on which the two paths differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Multiplies pi by n / 2 in 128 bits and rounds to double only at the end. Starting from the
// double value of pi would scale its rounding error along with n, and for a large n miss the
// nearest double.
double NearestToQuadrants(int n) {
  mpfr_t x;
  mpfr_init2(x, 128);
  mpfr_const_pi(x, MPFR_RNDN);
  mpfr_mul_d(x, x, n / 2.0, MPFR_RNDN);
  const double nearest = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(x);
  return nearest;
}

// Of the numbers m * 2^scale with m below the limit, the closest to a multiple of pi/2: m is the denominator of
// a convergent of the continued fraction of 2^scale * 2/pi.
double ClosestToQuadrants(int scale, double limit) {
  mpfr_t rest;
  // The quotient has about `scale` bits before the point, which the first mpfr_frac drops, so the
  // precision grows with the scale to leave some 256 bits for the fraction.
  mpfr_init2(rest, std::max(scale, 0) + 256);
  mpfr_const_pi(rest, MPFR_RNDN);
  mpfr_d_div(rest, std::ldexp(2, scale), rest, MPFR_RNDN);
  double m = 1;
  // Each pass takes the next term a of the continued fraction and forms the next denominator as a
  // * m + before. With scale 0 and limit 12, 2/pi = 0.6366 gives the terms 1, 1, 1, 3, 31 and so
  // the denominators 1, 2, 3, 11, 344; the function returns 11, which is close to 7 * pi/2 =
  // 10.9956.
  for (double before = 0;;) {
    mpfr_frac(rest, rest, MPFR_RNDN);
    mpfr_ui_div(rest, 1, rest, MPFR_RNDN);
    const double next = std::floor(mpfr_get_d(rest, MPFR_RNDZ)) * m + before;
    // Leaving before the assignment keeps m below the limit. This is the loop's only exit.
    if (next >= limit) break;
    before = std::exchange(m, next);
  }
  mpfr_clear(rest);
  return std::ldexp(m, scale);
}

// One of the numbers below 2^top that are hardest to reduce.
double Hardest(Random& r, int top) {
  const int digits = r.single ? 24 : 53;
  // A limit drawn between 2^(digits - 1) and 2^digits varies which convergent is picked, while m
  // still fits the significand, so scaling it by a power of two is exact. With 53 digits and a
  // drawn exponent of 32, the scale is -21 and the result stays below 2^32.
  const double limit = std::ldexp(r.Uniform(0.5, 1), digits);
  return r.EitherSign(ClosestToQuadrants(r.Integer(1, top) - digits, limit));
}

// For single precision n is divided by 13 as an integer, which holds it to 6923 quadrants, or
// about 10875, a little past the gate at 10000. For double precision 90000 quadrants reach about
// 141372, beyond the gates near 90112 and 128000 that are tested below.
const std::vector<Sampler> kHardAngles = {
    [](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-8, 0x1p32))}; },
    [](Random& r) -> Arguments { return {NearestToQuadrants(r.Integer(-90000, 90000) / (r.single ? 13 : 1))}; },
    [](Random& r) -> Arguments { return {Hardest(r, 32)}; },
    [](Random& r) -> Arguments { return {Hardest(r, r.single ? 128 : 1024)}; },
    // Half way between two multiples of pi/2, pi/32 or pi/64, where the polynomials are at their worst.
    [](Random& r) -> Arguments {
      const double step = std::numbers::pi / r.OneOf({2, 32, 64});
      return {r.Near((r.Integer(-40, 40) + 0.5) * step)};
    },
    // Where the method changes.
    [](Random& r) -> Arguments {
      return {r.EitherSign(r.Near(r.OneOf({0x1p-252, 4e3, 1e4, 12800, 90112, 128e3, 0x1p17, 0x1p23, 0x1p30})))};
    },
};

// A NaN is not infinite, so qroStatusOk is expected for it.
qroStatus WarnsOfInfinity(const Function&, const Arguments& x) {
  return std::isinf(x[0]) ? qroStatusDomainWarning : qroStatusOk;
}

const Register kSin({
    .operation = "Sin",
    .exact = Mpfr(mpfr_sin),
    .quick = {sin},
    .hard = kHardAngles,
    .status = WarnsOfInfinity,
    .bounds = {{"32f_A11", 2600}, {"32f_A21", 2.5}, {"32f_A24", 0.81},
               {"64f_A26", 260000}, {"64f_A50", 0.55}, {"64f_A53", 0.56}},
});

const Register kCos({
    .operation = "Cos",
    .exact = Mpfr(mpfr_cos),
    .quick = {cos},
    .hard = kHardAngles,
    .status = WarnsOfInfinity,
    .bounds = {{"32f_A11", 2600}, {"32f_A21", 2.5}, {"32f_A24", 0.81},
               {"64f_A26", 260000}, {"64f_A50", 0.62}, {"64f_A53", 0.62}},
});

const Register kSinCos({
    .operation = "SinCos",
    .exact = Mpfr(mpfr_sin, mpfr_cos),
    .quick = {sin, cos},
    .hard = kHardAngles,
    .status = WarnsOfInfinity,
    .bounds = {{"32f_A11", 1000}, {"32f_A21", 2.9}, {"32f_A24", 0.57},
               {"64f_A26", 260000}, {"64f_A50", 3}, {"64f_A53", 0.62}},
});

const Register kTan({
    .operation = "Tan",
    .exact = Mpfr(mpfr_tan),
    .quick = {tan},
    .hard = kHardAngles,
    .status = WarnsOfInfinity,
    .bounds = {{"32f_A11", 6200}, {"32f_A21", 4}, {"32f_A24", 0.94},
               {"64f_A26", 710000}, {"64f_A50", 4.5},
               {"64f_A53", 1.05, PartwiseError, "The rational approximation itself is off by nearly half an ulp"}},
});

// The parts come cosine first, the reverse of SinCos. No status function is given here, and the
// CIS rows for infinity name no warning either.
const Register kCIS({
    .operation = "CIS",
    .exact = Mpfr(mpfr_cos, mpfr_sin),
    .quick = {cos, sin},
    .hard = kHardAngles,
    .bounds = {{"32fc_A11", 0.57}, {"32fc_A21", 0.57}, {"32fc_A24", 0.57},
               {"64fc_A26", 0.62}, {"64fc_A50", 0.62}, {"64fc_A53", 0.62}},
});

// ---- Special values ----

const Cases kOneResultCases("(Sin|Cos|Tan)_(32|64)f_.*", {
    {kInf, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
    {kSignallingNan, kQuietedNan},
}, {.sseFlags = kInvalid});

const Cases kSinCosCases("SinCos_.*", {
    {-kInf, {kDefaultNan, kDefaultNan}, qroStatusDomainWarning},
    {kSignallingNan, {kQuietedNan, kQuietedNan}},
    {0.0, {0.0, 1}},
    {-0x1p-149, {-0x1p-149, 1}},
});

const Cases kCISCases("CIS_.*", {{kSignallingNan, {kQuietedNan, kQuietedNan}}, {0.0, {1, 0.0}}});
const Cases kSingleCISOfInfinity("CIS_32fc_.*", {{kInf, {kDefaultNan, kDefaultNan}}}, {.notSseFlags = kAllFlags});
const Cases kDoubleCISOfInfinity("CIS_64fc_.*", {{kInf, {kDefaultNan, kDefaultNan}}}, {.sseFlags = kInvalid});

const Cases kSubnormalFloat("Sin_32f_.*|Tan_32f_A2.", {{-0x1p-149, -0x1p-149}});
const Cases kSubnormalDouble("(Sin|Tan)_64f_.*", {{-0x1p-1074, -0x1p-1074}});
const Cases kCosOfZero("Cos_(32f_A2.|64f_.*)", {{0.0, 1}, {-0.0, 1}, {0x1p-149, 1}});
// 0x3F7FF60F is 2545 float steps below 1 (0x3F800000), which nearly uses up the bound of 2600.
const Cases kRoughCosOfZero("Cos_32f_A11", {{0.0, Bits{0x3F7FF60F}}});

const Cases kKeepsMinusZero("Sin_32f_A24|Tan_(32|64)f_.*", {{0.0, 0.0}, {-0.0, -0.0}});
// The dot in A.1 takes in A11 and A21, so among the single-precision sines only A24 keeps the sign
// of zero.
const Cases kLosesMinusZero("Sin_(32f_A.1|64f_.*)", {{0.0, 0.0}, {-0.0, 0.0}});
const Cases kSinCosKeepsMinusZero("SinCos_(32f_.*|64f_A50)", {{-0.0, {-0.0, 1}}});
const Cases kSinCosLosesMinusZero("SinCos_64f_A(26|53)", {{-0.0, {0.0, 1}}});

// ---- Worked examples ----

const Cases kSinA26("Sin_64f_A26", {
    {1, Bits{0x3FEAED548F090E70}}, {-2.5, Bits{0xBFE326AF0DD0E04E}},
    {100, Bits{0xBFE03425B78CAE64}}, {90000, Bits{0xBFD5B9ABC00DBA6C}},
});
const Cases kCosA26("Cos_64f_A26", {
    {1, Bits{0x3FE14A280FB5078B}}, {-2.5, Bits{0xBFE9A2F7EF86E24B}},
    {100, Bits{0x3FEB981DBF671245}}, {90000, Bits{0x3FEE1992128DCFA9}},
});
const Cases kSinCosA26("SinCos_64f_A26", {
    {-2.5, {Bits{0xBFE326AF0DD0E04E}, Bits{0xBFE9A2F7EF86E24B}}},
    {90000, {Bits{0xBFD5B9ABC00DBA6C}, Bits{0x3FEE1992128DCFA9}}},
});

const Cases kFullSin("Sin_64f_A5.", {
    {1, Bits{0x3FEAED548F090CEE}}, {100, Bits{0xBFE03425B78C4DB8}}, {90000, Bits{0xBFD5B9ABC00C4D18}},
});
// A50 and A53 differ in the last bit of this sine, so -2.5 cannot go into the shared A5. table
// above.
const Cases kSinA50("Sin_64f_A50", {{-2.5, Bits{0xBFE326AF0DCFCAB0}}});
const Cases kSinA53("Sin_64f_A53", {{-2.5, Bits{0xBFE326AF0DCFCAB1}}});
const Cases kFullCos("Cos_64f_A5.", {
    {1, Bits{0x3FE14A280FB5068C}}, {-2.5, Bits{0xBFE9A2F7EF858B7D}},
    {100, Bits{0x3FEB981DBF665FDF}}, {90000, Bits{0x3FEE1992128C0E47}},
});
// At 100 the cosine ends in FE0, one step above the FDF that Cos_64f_A50 gives: the paired
// function need not repeat the single one bit for bit.
const Cases kSinCosA50("SinCos_64f_A50", {
    {-2.5, {Bits{0xBFE326AF0DCFCAB0}, Bits{0xBFE9A2F7EF858B7D}}},
    {100, {Bits{0xBFE03425B78C4DB8}, Bits{0x3FEB981DBF665FE0}}},
    {100000, {Bits{0x3FA24DAA9C527E96}, Bits{0xBFEFFAC3841B3DA7}}},
});
const Cases kSinCosA53("SinCos_64f_A53", {
    {-2.5, {Bits{0xBFE326AF0DCFCAB1}, Bits{0xBFE9A2F7EF858B7D}}},
    {100, {Bits{0xBFE03425B78C4DB8}, Bits{0x3FEB981DBF665FDF}}},
});
const Cases kMoreSinCosA26("SinCos_64f_A26", {
    {1, {Bits{0x3FEAED548F090E70}, Bits{0x3FE14A280FB5078B}}},
    {100, {Bits{0xBFE03425B78CAE64}, Bits{0x3FEB981DBF671245}}},  // the cosine is that of Cos
});
const Cases kMoreFullSinCos("SinCos_64f_A5.", {
    {1, {Bits{0x3FEAED548F090CEE}, Bits{0x3FE14A280FB5068C}}},
    {90000, {Bits{0xBFD5B9ABC00C4D18}, Bits{0x3FEE1992128C0E47}}},
});
// At -2.5 all the CIS variants give the sine ending in B0, even A53, whose Sin ends in B1.
const Cases kDoubleCIS("CIS_64fc_.*", {{-2.5, {Bits{0xBFE9A2F7EF858B7D}, Bits{0xBFE326AF0DCFCAB0}}}});
// On the block path the head sum 0 + -0 is +0 in double precision.
const Cases kDoubleCISOfZeros("CIS_64fc_.*", {{-0.0, {1, 0.0}}, {-0x1p-1074, {1, -0x1p-1074}}});
const Cases kSingleCISOfZeros("CIS_32fc_.*", {{-0.0, {1, -0.0}}, {-0x1p-149, {1, -0x1p-149}}});

// ---- Where the reduction decides ----

constexpr double kHalfPi = std::numbers::pi / 2;

// The double nearest to pi/2 is about 6.123e-17 too small, and that gap is the cosine expected
// here. A reduction that used only the double value of pi/2 would return 0.
const Cases kCosAtHalfPi("Cos_64f_.*", {{kHalfPi, Bits{0x3C91A62633145C07}}});
// As a float, pi/2 rounds up instead, to about 4.37e-8 above the true value, so this cosine is
// negative and the tangents below have large negative values.
const Cases kSinCosAtHalfPi("SinCos_32f_.*", {{kHalfPi, {1, Bits{0xB33BBD2E}}}});
// Floats of this size are 2 apart, so A21 and A24 differ by a single step.
const Cases kTanA21AtPole("Tan_32f_A21", {{kHalfPi, -22877334.0}});
const Cases kTanA24AtPole("Tan_32f_A24", {{kHalfPi, -22877332.0}});
// Doubles of this size are also 2 apart, which puts this value about 180000 steps from the one A50
// and A53 give, inside A26's bound of 710000.
const Cases kTanA26AtPole("Tan_64f_A26", {{kHalfPi, 1.633123935283468e16}});
const Cases kFullTanAtPole("Tan_64f_A5.", {{kHalfPi, 1.633123935319537e16}});

// This float is about 2023.18567, only 3.35e-8 above 644 * pi, so nearly all leading digits cancel
// in the reduction and any error in it shows up in the result.
const Cases kSingleSinNearZeros("Sin_32f_.*", {{Bits{0x44FCE5F1}, About{3.348565443e-8}}});
const Cases kDoubleSinCosReductions("SinCos_64f_.*", {
    {40.840704496667314, {About{-1.960672839908941799e-15L}, About{-1}}},
});
const Cases kSinAtThreeHalfPi("Sin_64f_A5.", {{3 * kHalfPi, -1.0}});
// The argument carries three times the rounding error of kHalfPi, and 3 * 6.123e-17 is the
// 1.837e-16 expected.
const Cases kCosAtThreeHalfPi("Cos_64f_A5.", {{3 * kHalfPi, -1.8369701987210297e-16}});
const Cases kDoubleSinReductions("Sin_64f_.*", {
    {40.840704496667314, About{-1.960672839908941799e-15L}},
    {Bits{0x57B054F268000000}, Bits{0x3FCD12DC7662FCBF}},  // the window's sum has an integer part below 4
});
// The double closest to a multiple of pi/2.
const Cases kClosestDouble("Cos_64f_.*", {{6381956970095103 * 0x1p797, Bits{0xBC214AE72E6BA22F}}});

const Cases kRoundsToNearest("Sin_64f_.*", {{1e-20, 1e-20}}, {.mode = kRoundingUp});
const Cases kSinCosRoundsToNearest("SinCos_64f_.*", {{1e-20, {1e-20, 1}}}, {.mode = kRoundingUp});

// Invalid operation is unmasked, at 53 bits, so no guard has anything to put back.
TEST(Circular, LeavesAnUnusualX87WordAlone) {
  // In 0x027E the lowest bit, the mask for invalid operation, is clear, and the precision field
  // selects 53 bits.
  constexpr Mode kUnmasked = {"invalid unmasked", 0x1F80, 0x027E};
  for (const Function& function : kFunctions) {
    if (!Matches(function.name, "(SinCos|Tan)_64f_.*")) continue;
    Batch batch(function, 5);
    // Index 1 and index 4 fall in different blocks, whether a function works in twos or in fours.
    batch.Set(1, {kInf});
    batch.Set(4, {1e300});
    EXPECT_TRUE(RunUnder(kUnmasked, [&] { batch.Run(); }).Kept(kUnmasked)) << function.name;
  }
}

// ---- Gates and blocks ----

// The results for an array of x, with the intruder wherever the layout has an X.
std::vector<std::array<Word, 2>> Results(const Function& function, std::string_view layout, double x,
                                         double intruder = NAN) {
  const int count = static_cast<int>(layout.size());
  Batch batch(function, count);
  for (int i = 0; i < count; ++i) batch.Set(i, {layout[i] == 'X' ? intruder : x});
  batch.Run();
  std::vector<std::array<Word, 2>> results;
  // A function with one result has its only part stored twice, so callers can compare both entries
  // without asking how many parts there are.
  for (int i = 0; i < count; ++i)
    results.push_back({batch.Result(i, 0), batch.Result(i, function.ResultParts() - 1)});
  return results;
}

// The layout, with a + for each element that took the scalar path and a dot for each that took the formula. It
// takes an argument on which the two differ to tell.
std::string PathsTaken(const Function& function, std::string layout, double intruder) {
  Random random(function.Single(), 1);
  for (int tries = 0; tries < 100000; ++tries) {
    const double x = random.Uniform(-100, 100);
    // The NaN at index 1 sends its whole block down the scalar path, which makes element 0 the
    // scalar reference. A lone element with no intruder gives the formula's result, and an x on
    // which the two agree is skipped.
    const auto scalar = Results(function, "+X......", x)[0];
    if (scalar == Results(function, ".", x)[0]) continue;
    const auto results = Results(function, layout, x, intruder);
    for (std::size_t i = 0; i < layout.size(); ++i) {
      if (layout[i] != 'X') layout[i] = results[i] == scalar ? '+' : '.';
    }
    return layout;
  }
  // No layout equals this text, so a function whose paths cannot be told apart fails the
  // comparison instead of passing unnoticed.
  return "the paths never differ";
}

// Sin and Cos at 64f_A50 have no row: their two paths all but always agree.
TEST(Circular, AnArgumentAtTheGateTakesItsBlockAlong) {
  // This is 10000 + 2^-10, the next float after 10000.
  constexpr double kAfter10000 = 0x1.388002p13;
  // X stands for the argument at the gate and + for neighbours that must follow it to the scalar
  // path. In "....++X+.X." the X at index 6 takes 4, 5 and 7 along, while the X at index 9, among
  // the three elements left over after the blocks of four, leaves 8 and 10 on the formula.
  const struct {
    const char* functions;
    double gate;
    std::string layout;
  } rows[] = {
      {"Sin_32f_A11", 0x1.f40002p11, "........+++++X++.X."},
      {"Sin_32f_A2.|(Cos|SinCos)_32f_.*|CIS_32fc_.*", kAfter10000, "........+++++X++.X."},
      {"(Sin|Cos|SinCos)_64f_A26", 90112.0625, "....++X+.X."},
      {"(Sin|Cos|SinCos)_64f_A53|CIS_64fc_.*", 90112, "....++X+.X."},
      {"SinCos_64f_A50", 128000.0625, "....++X+.X."},
      {"Tan_32f_A2.", kAfter10000, "....++X+.....X."},
      {"Tan_32f_A11", kAfter10000, "....+X++++++.....X..."},
      {"Tan_32f_A11", kAfter10000, "....+X++++"},
      {"Tan_32f_A11", kAfter10000, "....+X++++++.X."},
      {"Tan_64f_A(26|50)", 128000.0625, "..+X..X+."},
      {"Tan_64f_A53", 128000, "..+X...X" + std::string(247, '.') + "X+X.X"},
      {"Tan_64f_A53", 128000, "..X..."},
  };
  for (const auto& [functions, gate, layout] : rows) {
    std::string undisturbed = layout;
    std::ranges::replace(undisturbed, '+', '.');
    for (const Function& function : kFunctions) {
      if (!Matches(function.name, functions)) continue;
      // Taking 1 from the bit pattern gives the next smaller value in the function's own
      // precision: for 10000 + 2^-10 in single precision that is 10000 itself. The gate is tried
      // with a minus sign, so the switch has to go by magnitude.
      const double below = ToDouble(function, ToWord(function, gate) - 1);
      EXPECT_EQ(PathsTaken(function, layout, -gate), layout) << function.name;
      EXPECT_EQ(PathsTaken(function, layout, below), undisturbed) << function.name;
    }
  }
}

}  // namespace
}  // namespace qrodk::test
