/*
 * Checks natural and decimal logarithms against MPFR on random arguments, then pins selected
 * results variant by variant. Both registrations share the samplers and the status rule and differ
 * in reference function and bounds. The case lists choose functions by a pattern on their names,
 * so values on which the variants disagree sit in lists of their own. One direct test covers an
 * array that mixes ordinary and special elements.
 */
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Near 1 the result is small against the terms that make it up, and r is largest between two rows.
const std::vector<Sampler> kHard = {
    [](Random& r) -> Arguments { return {r.Near(1)}; },
    [](Random& r) -> Arguments { return {r.Uniform(0.99, 1.01)}; },
    [](Random& r) -> Arguments { return {r.Uniform(0.5, 2)}; },
    [](Random& r) -> Arguments { return {r.Near(1 + r.Integer(0, 1024) / 1024.0) * r.OneOf({0.5, 1})}; },
};

qroStatus Status(const Function&, const Arguments& x) {
  // Both zeros compare equal to 0, so -0 is a pole too and not a negative argument. A NaN fails
  // both comparisons and expects no warning.
  if (x[0] == 0) return qroStatusSingularityWarning;
  return x[0] < 0 ? qroStatusDomainWarning : qroStatusOk;
}

const Register kLn({
    .operation = "Ln",
    .exact = Mpfr(mpfr_log),
    .quick = {log},
    .hard = kHard,
    .status = Status,
    .bounds = {{"32f_A11", 990}, {"32f_A21", 1.3}, {"32f_A24", 0.57},
               {"64f_A26", 1.9e7}, {"64f_A50", 3.3}, {"64f_A53", 0.6}},
    .keepBoundWhenFlushing = ".*",
});

const Register kLog10({
    .operation = "Log10",
    .exact = Mpfr(mpfr_log10),
    .quick = {log10},
    .hard = kHard,
    .status = Status,
    .bounds = {{"32f_A11", 990}, {"32f_A21", 1.8}, {"32f_A24", 0.76},
               {"64f_A26", 1.5e7}, {"64f_A50", 4.1}, {"64f_A53", 0.6}},
    .keepBoundWhenFlushing = ".*",
});

// ---- Special arguments ----

const Cases kSpecialCases("(Ln|Log10)_(32|64)f_.*", {
    {1, 0.0},
    {kInf, kInf},
    {0.0, -kInf, qroStatusSingularityWarning},
    {-0.0, -kInf, qroStatusSingularityWarning},
    {-1, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
    {kDefaultNan, kDefaultNan},
});

// This pattern and that of kSignallingCases split the variants between them: Ln_32f_A24 quiets the
// NaN, whereas Log10_32f_A24 hands it back signalling. The flag is expected in the x87 status here
// and in the SSE status there.
const Cases kQuietedCases("Ln_32f_A24|(Ln|Log10)_(32|64)f_A(11|21|26|50)", {
    {kSignallingNan, kQuietedNan},
}, {.x87Flags = kInvalid});

const Cases kSignallingCases("Log10_32f_A24|(Ln|Log10)_64f_A53", {
    {kSignallingNan, kSignallingNan},
}, {.sseFlags = kInvalid});

// A NaN whose high word is that of -Inf.
const Cases kLowPayloadCases("(Ln|Log10)_64f_.*", {{Bits{0xFFF0000000000001}, kAnyNan}});

// Subnormals keep their logarithms under denormals-are-zero.
const Cases kLnSubnormalCases_32f("Ln_32f_.*", {
    {Bits{1}, -103.27893},
    {Bits{0x00400000}, -88.02969},
    {Bits{0x007FFFFF}, -87.33655},
    {Bits{0x80000001}, kDefaultNan, qroStatusDomainWarning},
}, {.mode = kFlushing});

const Cases kLog10SubnormalCases_32f("Log10_32f_A2.", {
    {Bits{1}, -44.85347},
    {Bits{0x00400000}, -38.23081},
    {Bits{0x007FFFFF}, -37.92978},
}, {.mode = kFlushing});

// The least subnormal is 2^-1074, so the result is -1074 * ln 2 = -744.44. Were the argument taken
// as zero, it would be -Inf with a warning.
const Cases kLnSubnormalCases_64f("Ln_64f_.*", {{Bits{1}, -744.4400719213812}}, {.mode = kFlushing});
const Cases kLog10SubnormalCases_64f("Log10_64f_.*", {{Bits{1}, -323.3062153431158}}, {.mode = kFlushing});

// ---- Results to the bit ----

const Cases kLnCases_32f("Ln_32f_.*", {
    {2, 0.6931472},
    {0.5, -0.6931472},
    {0x1.fffffep127, 88.72284},
    {0x1p-126, -87.33655},
});

const Cases kLog10Cases_32f("Log10_32f_A2.", {
    {2, 0.30103},
    {10, 1},
    {100, 2},
    {1e-10, -10},
    {0x1.fffffep127, 38.53184},
    {0x1p-126, -37.92978},
});

const Cases kLnA11Cases("Ln_32f_A11", {{10, 2.302589}});

// At 10 this variant is 14 ulps above 1, well within its bound of 990, while kLog10Cases_32f wants
// exactly 1 from the others.
const Cases kLog10A11Cases("Log10_32f_A11", {
    {10, 1.0000017},
    {0x1p-126, -37.929783},
    {0x1p-127, -38.230812},
});

const Cases kLnA24Cases("Ln_32f_A24", {
    {3, 1.0986123},
    {10, 2.3025851},
    {1e-10, -23.02585},
    {0.99999994, -5.9604645e-08},
    {1.0000001, 1.1920928e-07},
});

const Cases kLog10A24Cases("Log10_32f_A24", {
    {3, 0.47712126},
    {0.99999994, -2.5885969e-08},
    {1.0000001, 5.1771934e-08},
});

// Near 1 the cubic term is still worth some 9 bits.
const Cases kLnA26Cases("Ln_64f_A26", {{2, 0.6931471805601177}, {1.00195, About{0.001948101218015774764490557L}}});
const Cases kLog10A26Cases("Log10_64f_A26", {
    {2, 0.3010299956640665}, {10, 1}, {1.00195, About{0.0008460496091732547367794627L}},
});

const Cases kLnCases_64f("Ln_64f_A5.", {{2, 0.6931471805599453}, {0x1.fffffffffffffp1023, 709.782712893384}});
const Cases kLog10Cases_64f("Log10_64f_A5.", {{2, 0.3010299956639812}, {10, 1}});

// At 1 + 2^-20 the result falls short of 2^-20 by about 2^-41, the square term of the series, so
// these rows show whether that term survives.
const Cases kLnA53Cases("Ln_64f_A53", {
    {10, 2.302585092994046},
    {1 + 0x1p-20, 9.536738616591883e-07},
    {1 - 0x1p-20, -9.5367477115389e-07},
    {0x1p-1022, -708.3964185322641},
});

const Cases kLog10A53Cases("Log10_64f_A53", {
    {1e300, 300},
    {1 + 0x1p-20, 4.141752956539506e-07},
    {0x1.fffffffffffffp1023, 308.25471555991675},
});

// The array is processed in place. The zero at index 1 makes its whole block take the accurate
// path, so x[0] is the correctly rounded ln 10. Index 8 belongs to the tail and keeps the usual
// A11 result, some 16 ulps higher. The -1 comes after the zero, so its domain warning is the
// status returned.
TEST(LnA11, AZeroSendsItsBlockToTheX87UnitButLeavesTheTailAlone) {
  float x[] = {10, 0, 10, 10, 10, 10, 10, 10, 10, -1};
  EXPECT_EQ(qrosLn_32f_A11(x, x, std::size(x)), qroStatusDomainWarning);
  EXPECT_EQ(x[0], 2.3025851f);
  EXPECT_EQ(x[8], 2.302589f);
}

}  // namespace
}  // namespace qrodk::test
