// Sqrt, InvSqrt and Pow3o2.
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Where the estimate starts over, and the ends of the normal range, where intermediates are subnormal.
Arguments NearPowerOfTwo(Random& r) { return {r.Near(std::ldexp(1, r.Integer(-4, 4)))}; }
// From the least subnormal to well inside the normal range, crossing 2^-126 or 2^-1022 on the way.
Arguments Tiny(Random& r) { return {r.Logarithmic(r.Pick(0x1p-149, 0x1p-1074), r.Pick(0x1p-110, 0x1p-990))}; }
Arguments Huge(Random& r) { return {r.Uniform(0.5, 4) * r.Pick(0x1p126, 0x1p1022)}; }

qroStatus DomainStatus(const Function&, const Arguments& x) {
  // The strict comparison lets -0 and NaN through without a warning.
  return x[0] < 0 ? qroStatusDomainWarning : qroStatusOk;
}

// -2^-149 is the smallest negative float but an ordinary normal double, so one row serves both
// formats. The subnormal double has its row in kSqrt64Cases.
const Cases kOutsideTheDomain("(Sqrt|InvSqrt|Pow3o2)_(32|64)f_.*", {
    {-1, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
    {-0x1p-149, kDefaultNan, qroStatusDomainWarning},
}, {.sseFlags = kInvalid});

const Cases kNansDoNotWarn("(Sqrt|InvSqrt|Pow3o2)_(32|64)f_.*", {
    {kSignallingNan, kQuietedNan},
    {kDefaultNan, kDefaultNan},
});

// InvSqrt is left out because zero is its pole; kInvSqrtPole has its rows.
const Cases kZeroAndInfinity("(Sqrt|Pow3o2)_(32|64)f_.*", {{0.0, 0.0}, {kInf, kInf}},
    {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

// ---- Sqrt ----

const Register kSqrt({
    .operation = "Sqrt",
    .exact = Mpfr(mpfr_sqrt),
    .quick = {[](double x) { return x < 0 ? NAN : std::sqrt(x); }},
    .hard = {NearPowerOfTwo, Tiny, Huge},
    .status = DomainStatus,
    .bounds = {{"32f_A11", 6200}, {"32f_A21", 5.5}, {"32f_A24", 1},
               {"64f_A26", 1.15e6}, {"64f_A50", 2.5}, {"64f_A53", 1}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kSqrtCases("Sqrt_(32|64)f_.*", {{-0.0, -0.0}});

// An odd exponent leaves a factor of sqrt 2, since 2^-74.5 is 2^-75 * sqrt 2. The root of the
// greatest float stays just under 2^64.
const Cases kSqrt32Cases("Sqrt_32f_.*", {
    {0x1p-149, About{0x1p-75 * std::numbers::sqrt2}},
    {0x1.fffffep127, About{0x1.fffffeffffffcp63}},
});

const Cases kSqrt64Cases("Sqrt_64f_.*", {
    {0x1p-1074, About{0x1p-537}},
    {-0x1p-1074, kDefaultNan, qroStatusDomainWarning},
    {0x1.fffffffffffffp1023, About{0x1.fffffffffffff8p511L}},
});

// Only the most accurate double variant has to return perfect squares without any error.
const Cases kExactSquares("Sqrt_64f_A53", {{4, 2}, {9, 3}, {0x1p-1000, 0x1p-500}, {0x1p-1074, 0x1p-537}});

// ---- InvSqrt ----

const Register kInvSqrt({
    .operation = "InvSqrt",
    .exact = Mpfr([](mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t mode) {
      // Dividing 1 by the zero keeps its sign, which gives the -Inf that kInvSqrtPole expects at
      // -0.
      return mpfr_zero_p(x) ? mpfr_ui_div(y, 1, x, mode) : mpfr_rec_sqrt(y, x, mode);  // MPFR's is +Inf at -0
    }),
    .quick = {[](double x) { return x < 0 ? NAN : 1 / std::sqrt(x); }},
    .hard = {NearPowerOfTwo, Tiny, Huge},
    .status = [](const Function& function, const Arguments& x) -> qroStatus {
      // Zero has to be caught first, because DomainStatus would report it as qroStatusOk.
      return x[0] == 0 ? qroStatusSingularityWarning : DomainStatus(function, x);
    },
    .bounds = {{"32f_A11", 6200}, {"32f_A21", 5.5},
               {"32f_A24", 1.05, PartwiseError, "x * y^2 is rounded, and the series is short"},
               {"64f_A26", 1.05}, {"64f_A50", 1.05}, {"64f_A53", 0.55}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kInvSqrtCases("InvSqrt_.*", {{kInf, 0.0}, {0x1p-148, About{0x1p74}}});

const Cases kInvSqrtPole("InvSqrt_.*", {
    {0.0, kInf, qroStatusSingularityWarning},
    {-0.0, -kInf, qroStatusSingularityWarning},
}, {.sseFlags = kDivideByZero});

// The greatest double is 2^1024 * (1 - 2^-53), so its inverse root is about 2^-512 * (1 + 2^-54).
const Cases kInvSqrt64Cases("InvSqrt_64f_.*", {
    {0x1p-1074, About{0x1p537}},
    {0x1p-1022, About{0x1p511}},
    {0x1.fffffffffffffp1023, About{0x1.00000000000004p-512L}},
});

// Where an intermediate is subnormal, denormals-are-zero must not reach it.
const Cases kInvSqrt32NoFlushInside("InvSqrt_32f_A24", {{1e38, About{1.000000015985715760061373e-19L}}},
    {.mode = kFlushing});
const Cases kInvSqrt64NoFlushInside("InvSqrt_64f_.*", {{0x1.8p1023, About{8.612150057732779238436431e-155L}}},
    {.mode = kFlushing});
const Cases kSqrt32NoFlushInside("Sqrt_32f_A24", {{0x1.3ea40ap-119, About{1.368503624394517979395404e-18L}}},
    {.mode = kFlushing});
const Cases kSqrt64NoFlushInside("Sqrt_64f_.*", {{0x1.8p1023, About{1.161150227639273612865731e154L}}},
    {.mode = kFlushing});

// These variants read a negative subnormal as -0 under denormals-are-zero. It then counts as a
// pole and gives -Inf, not the NaN due to a negative number.
const Cases kSubnormalIsAPoleWhenFlushing("InvSqrt_32f_A(11|21)",
    {{-0x1p-140, -kInf, qroStatusSingularityWarning}}, {.mode = kFlushing});

// The negative stands at index 0 and zeros at 1 and 8. Over 8 elements A11 and A21 report the
// zero, the last element to warn.
TEST(Status, InvSqrtOfANegativeAndThenAZero) {
  const float src[16] = {-1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
  float dst[16];
  EXPECT_EQ(qrosInvSqrt_32f_A11(src, dst, 8), qroStatusSingularityWarning);
  EXPECT_EQ(qrosInvSqrt_32f_A21(src, dst, 8), qroStatusSingularityWarning);

  // In A24 the negative prevails within a whole block, but not in the tail or over a later block.
  EXPECT_EQ(qrosInvSqrt_32f_A24(src, dst, 8), qroStatusDomainWarning);
  // Two elements do not fill a block, so the later zero decides.
  EXPECT_EQ(qrosInvSqrt_32f_A24(src, dst, 2), qroStatusSingularityWarning);
  // The first block would report the domain error, but the second one holds only a zero, and its
  // warning replaces the earlier status.
  EXPECT_EQ(qrosInvSqrt_32f_A24(src, dst, 16), qroStatusSingularityWarning);
}

// ---- Pow3o2 ----

const Register kPow3o2({
    .operation = "Pow3o2",
    .exact = Mpfr([](mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t mode) {
      // The cube of a 53-bit number fits in 159 bits, so it is exact and only the square root
      // rounds.
      MPFR_DECL_INIT(cube, 3 * 53);
      mpfr_pow_ui(cube, x, 3, mode);
      return mpfr_sqrt(y, cube, mode);
    }),
    .quick = {[](double x) { return x < 0 ? NAN : x * std::sqrt(x); }},
    .hard = {NearPowerOfTwo,
             [](Random& r) -> Arguments { return {r.Near(std::exp2(r.Pick(128, 1024) / 1.5))}; },
             [](Random& r) -> Arguments { return {std::exp2((r.Pick(-126, -1022) + r.Uniform(-55, 5)) / 1.5)}; }},
    .status = DomainStatus,
    .bounds = {{"32f_A11", 16}, {"32f_A21", 1.7}, {"32f_A24", 0.95},
               {"64f_A26", 8}, {"64f_A50", 1.8}, {"64f_A53", 1}},
});

// 2^86 is past the overflow threshold, as its result would be 2^129. At the other end 2^-126 would
// give 2^-189, far below the least subnormal.
const Cases kPow3o2Of32("Pow3o2_32f_.*", {
    {0x1p-149, 0.0}, {0x1p-126, 0.0}, {0x1p86, kInf}, {0x1.fffffep127, kInf},
});
// The same for doubles: 2^683 would give 2^1024.5, and 2^-1022 would give 2^-1533.
const Cases kPow3o2Of64("Pow3o2_64f_.*", {
    {0x1p-1074, 0.0}, {0x1p-1022, 0.0}, {0x1p683, kInf}, {0x1.fffffffffffffp1023, kInf},
});

// The sign of a zero depends on the variant and, for all but A11 and A26, on the element's place.
// Handled alone, -0 keeps its sign, but in a block it becomes +0, so kTailKeepsMinusZero and
// kBlockLosesMinusZero fix the placement.
const Cases kCubesKeepMinusZero("Pow3o2_..f_A(11|26)", {{-0.0, -0.0}});
const Cases kTailKeepsMinusZero("Pow3o2_..f_A(21|24|50|53)", {{-0.0, -0.0}}, {.placement = kAlone});
const Cases kBlockLosesMinusZero("Pow3o2_..f_A(21|24|50|53)", {{-0.0, 0.0}}, {.placement = kInBlock});

}  // namespace
}  // namespace qrodk::test
