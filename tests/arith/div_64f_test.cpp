/*
 * Checks double-precision division and reciprocal against MPFR, then fixes what differs between
 * variants: which zero divisors warn, which of two NaNs survives and how a reciprocal rounds.
 * Divisors are sampled where a product of four of them nears the end of a range. Some cases depend
 * on whether the element falls in a block or in the tail.
 */
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Fourth roots of the ends of the range of doubles and of floats.
double EdgeDivisor(Random& r) {
  // For example, 0x1.6a09fp-256 is about 2^-255.5, whose fourth power is 2^-1022, the smallest
  // normal double, and 2^32 gives 2^128, just past the floats.
  return r.EitherSign(r.Near(r.OneOf({0x1.6a09fp-256, 0x1.6a09ep255, 0x1p256, 0x1.6a09ep-38, 0x1p32})));
}

// With keepBoundWhenFlushing matching every variant, the flushing modes are held to these bounds
// and not to the gross limit.
const Register kDiv({
    .operation = "Div",
    .exact = Mpfr(mpfr_div),
    .hard = {[](Random& r) -> Arguments { return {r.Anything(), EdgeDivisor(r)}; }},
    .bounds = {{"64f_A26", 0.505}, {"64f_A50", 0.505}, {"64f_A53", 0.5}},
    .keepBoundWhenFlushing = ".*",
});

const Register kInv({
    .operation = "Inv",
    .exact = Mpfr([](mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t mode) { return mpfr_ui_div(y, 1, x, mode); }),
    .hard = {[](Random& r) -> Arguments { return {EdgeDivisor(r)}; }},
    .bounds = {{"64f_A26", 3.6}, {"64f_A50", 3.6}, {"64f_A53", 0.5}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kDivCases("Div_64f_.*", {
    {{1, kSignallingNan}, kQuietedNan}, {{kSignallingNan, 3}, kQuietedNan}, {{kInf, kInf}, kDefaultNan},
    {{-1, kInf}, -0.0}, {{1e308, 0.5}, kInf}, {{3, 0x1p-40}, 0x3p40}, {{0x1p-1074, 0x1p-1074}, 1},
});

const Cases kZeroDivisor("Div_64f_.*", {
    {{3, -0.0}, -kInf, qroStatusSingularityWarning},
    {{0.0, 0.0}, kDefaultNan, qroStatusSingularityWarning},
}, {.sseFlags = kDivideByZero});

// Any zero divisor warns here, even under an infinity or a NaN. Of two NaNs the x87 rule picks a
// quiet one over a signalling one, and otherwise the larger significand.
const Cases kExtendedDivCases("Div_64f_A(26|50)", {
    {{-kInf, 0.0}, -kInf, qroStatusSingularityWarning},
    {{kSignallingNan, 0.0}, kQuietedNan, qroStatusSingularityWarning},
    {{kSignallingNan, kDefaultNan}, kDefaultNan}, {{kDefaultNan, kSignallingNan}, kDefaultNan},
    {{kDefaultNan, kQuietedNan}, kQuietedNan},
});

// An infinity or a NaN over zero does not warn in this variant, and of two NaNs the first operand
// survives, as in SSE.
const Cases kIeeeDivCases("Div_64f_A53", {
    {{-kInf, 0.0}, -kInf}, {{kSignallingNan, 0.0}, kQuietedNan}, {{kSignallingNan, kDefaultNan}, kQuietedNan},
});

const Cases kDivSetsItsPrecision("Div_64f_.*", {{{1, 7}, 1.0 / 7}, {{5, 3}, 5.0 / 3}}, {.mode = kX87Double});

// A subnormal divisor under denormals-are-zero.
const Cases kBlockDoesNotWarn("Div_64f_A53", {{{1, Bits{1}}, kInf}}, {.placement = kInBlock, .mode = kFlushing});
// The reverse of Div_32f_A24, where the block warns and the tail does not.
const Cases kTailWarns("Div_64f_A53", {{{1, Bits{1}}, kInf, qroStatusSingularityWarning}},
    {.placement = kAlone, .mode = kFlushing});
const Cases kInvDoesNotWarn("Inv_64f_.*", {{Bits{1}, kInf}}, {.mode = kFlushing});

const Cases kInvCases("Inv_64f_.*", {
    {0.0, kInf, qroStatusSingularityWarning},
    {-0.0, -kInf, qroStatusSingularityWarning},
    {-kInf, -0.0},
    {kSignallingNan, kQuietedNan},
    {0x1p1023, 0x1p-1023},
});

// The reciprocal of the fourth power would be subnormal.
const Cases kInvOfLargeNumber("Inv_64f_.*", {{0x1.8p255, 1 / 0x1.8p255}}, {.mode = kFlushing});

TEST(SharedDivision, InvRoundsInItsOwnOrder) {
  const double x[] = {1, 2, 3, 4, 5, 6, 7, 8, 3, 7};  // a block and a tail
  double y[10];
  qrosInv_64f_A50(x, y, 10);
  for (int i = 0; i < 10; ++i) {
    // The 3 at index 2 comes out one ulp high, but the 3 at index 8, in the tail, does not; 7 is
    // high in both places. A reciprocal can therefore depend on its position.
    const bool oneUlpAbove = i == 2 || x[i] == 7;
    EXPECT_EQ(y[i], oneUlpAbove ? std::nextafter(1 / x[i], 1) : 1 / x[i]) << i;
  }
}

}  // namespace
}  // namespace qrodk::test
