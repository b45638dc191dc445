/*
 * Checks complex products, products by the conjugate and quotients against MPC, and pins down
 * their special values, flags and rounding. Samplers build operands as z.re, z.im, w.re, w.im,
 * mostly so that a part of the result cancels, and the registrations join them to error bounds.
 * Exceptions are predicates on a trial that excuse a variant where its formula leaves the range.
 * The tables of cases then fix exact results by variant, and the last two tests show that an
 * element's neighbour can decide which arithmetic it gets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// ---- Accuracy ----

// Operands of the given sizes whose product, or product by the conjugate, cancels in one part, to any depth.
Arguments Cancelling(Random& r, double zSize, double wSize) {
  const auto part = [&] { return r.EitherSign(r.Uniform(0.5, 2)); };
  const double a = part(), b = part(), c = part();
  // With z = a + bi and w = c + di, d = a * c / b cancels a * c - b * d, and d = b * c / a cancels
  // b * c - a * d. The random sign turns these into the sums, so both parts of both products get
  // their turn. For a = 1, b = 2, c = 1, the first choice is d = 0.5 and the real part is 1 - 2 *
  // 0.5 = 0.
  const double d = r.EitherSign(r.OneOf({a * c / b, b * c / a}));
  return {a * zSize, b * zSize, c * wSize, r.OneOf({d, r.Near(d)}) * wSize};
}

// Cancelling multiplies these by parts from 0.5 to 2 in size, so operands fall on both sides of an
// edge: 2^484 gives parts from 2^483 to 2^485.
double GateEdge(Random& r) {
  return r.single ? r.OneOf({0x1p-62, 0x1p61}) : r.OneOf({0x1p-484, 0x1p-482, 0x1p482, 0x1p484, 0x1p510});
}

// The ends leave room for d, whose size runs from 1/8 to 8. In single precision the parts thus
// stay between about 2^-147 and 2^126, neither lost to zero nor infinite.
double AnySize(Random& r) { return r.Logarithmic(r.Pick(0x1p-144, 0x1p-1069), r.Pick(0x1p123, 0x1p1019)); }

const std::vector<Sampler> kHardSpots = {
    [](Random& r) { return Cancelling(r, 1, 1); },
    [](Random& r) { return Cancelling(r, GateEdge(r), GateEdge(r)); },
    [](Random& r) { return Cancelling(r, AnySize(r), AnySize(r)); },
    [](Random& r) -> Arguments {  // products on both sides of a power of two
      // Both a * c and b * d land next to 1, where the spacing of floating-point numbers changes
      // by a factor of two, and their sum comes near 0 or 2.
      const double a = r.Uniform(1, 2), b = r.Uniform(1, 2);
      return {a, b, r.Near(1 / a), r.EitherSign(r.Near(1 / b))};
    },
    [](Random& r) -> Arguments {  // one part is zero
      Arguments x = Cancelling(r, 1, 1);
      // A zero removes one term from each part of the result, so nothing is left to cancel.
      x[r.Integer(0, 3)] = 0;
      return x;
    },
};

// Source 0 is z and source 1 is w. The wider range of long double keeps the hypotenuse of two
// large doubles finite.
long double Magnitude(const Trial& t, int source) {
  return std::hypot(static_cast<long double>(t.x[2 * source]), t.x[2 * source + 1]);
}

// Whether terms of this size come near the end of the range. Under denormals-are-zero a subnormal term is
// lost even beside a normal one.
bool TooLarge(const Trial& t, long double size) { return size > (t.function.Single() ? 0x1p126L : 0x1p1022L); }
// Flushing raises the limit, in single precision from 2^-126 to 2^-115. A term lost below 2^-126
// is then at most 2^-11 of the size that is tested.
bool TooSmall(const Trial& t, long double size) {
  const bool single = t.function.Single();
  return size < (single ? 0x1p-126L : 0x1p-1022L) * (!t.mode.Flushes() ? 1 : single ? 0x1p11L : 0x1p26L);
}

// No term exceeds |z| * |w|, so in single precision none can overflow before that reaches 2^128,
// which is the 2^126 of TooLarge times 4. Small terms are excused under flushing alone.
const Exception kUnscaledProduct = {"32fc_A11|64fc_A26", "a term is out of range", [](const Trial& t) {
  const long double size = Magnitude(t, 0) * Magnitude(t, 1);
  return TooLarge(t, size / 4) || (t.mode.Flushes() && TooSmall(t, size));
}};

// The smaller and the larger of |z| * |w| and |w|^2 are tested, which covers the numerator and the
// norm at once. The last test is for the quotient itself. A single-precision |w| of 2^64 is
// excused, as its norm is 2^128.
const Exception kUnscaledQuotient = {"32fc_A11|64fc_A26", "a term is out of range", [](const Trial& t) {
  const long double z = Magnitude(t, 0), w = Magnitude(t, 1);
  return TooSmall(t, std::min(z, w) * w) || TooLarge(t, std::max(z, w) * w) || TooLarge(t, z / w / 4);
}};

// Only operands at opposite ends of the gate get here: the four terms of the last product round as subnormals.
const Exception kTinyPart = {"64fc_A5[03]", "a part cancels to below 2^-1016", [](const Trial& t) {
  const long double least = std::min(std::abs(t.exact[0]), std::abs(t.exact[1]));
  // Together the two limits mean that the part is under 2^-47 of the whole quotient, so it is
  // small by cancellation and not because the quotient is small.
  return least < 0x1p-1016 && Magnitude(t, 0) / Magnitude(t, 1) > 0x1p-969;
}, 2.5};

// The rounding errors of small products are subnormal, and are all that is left of a part that cancels.
const Exception kFlushedErrors = {"64fc_A5[03]", "the caller flushes a product's error", [](const Trial& t) {
  // Even an excused trial must keep its normwise error within 8, so this forgives a bad part but
  // not a bad result.
  return t.mode.Flushes() && Magnitude(t, 0) * Magnitude(t, 1) < 0x1p-900 && NormwiseError(t) <= 8;
}};

// The conjugate is built in result, so result must not be the same variable as z, and needs enough
// precision to hold w exactly. The value returned describes the rounding of the product alone.
int MulByConj(mpc_ptr result, mpc_srcptr z, mpc_srcptr w, mpc_rnd_t mode) {
  mpc_conj(result, w, mode);
  return mpc_mul(result, z, result, mode);
}

// The variants without wider or compensated products are measured normwise, because a part that
// cancels can lose all its digits; kMulA11Cases has an example.
const std::vector<Bound> kProductBounds = {
    {"32fc_A11", 1.3, NormwiseError}, {"32fc_A21", 0.501}, {"32fc_A24", 0.501},
    {"64fc_A26", 1.3, NormwiseError}, {"64fc_A50", 0.51}, {"64fc_A53", 0.51},
};

const Register kMul({
    .operation = "Mul",
    .exact = Mpc(mpc_mul),
    .hard = kHardSpots,
    .bounds = kProductBounds,
    .exceptions = {kUnscaledProduct, kFlushedErrors},
});

const Register kMulByConj({
    .operation = "MulByConj",
    .exact = Mpc(MulByConj),
    .hard = kHardSpots,
    .bounds = kProductBounds,
    .exceptions = {kUnscaledProduct, kFlushedErrors},
});

const Register kDiv({
    .operation = "Div",
    .exact = Mpc(mpc_div),
    .hard = kHardSpots,
    .bounds = {{"32fc_A11", 4.75, NormwiseError}, {"32fc_A21", 0.501}, {"32fc_A24", 0.501},
               {"64fc_A26", 4.75, NormwiseError}, {"64fc_A50", 1.05},
               {"64fc_A53", 1.05, PartwiseError, "The reciprocal of the norm is rounded too"}},
    .exceptions = {kUnscaledQuotient, kTinyPart, kFlushedErrors},
});

// ---- Mul ----

constexpr Bits kNegatedQuietedFloat = {0xFFC12345};  // kQuietedNan with its sign bit set
constexpr Bits kNegatedQuietedDouble = {0xFFF82468A0000000};

// The second row is the plain formula: the imaginary part inf * 0 + 0 * 1 is a NaN, and nothing
// turns it back into an infinity.
const Cases kMulCases("Mul_(32|64)fc_.*", {
    {{1, 2, 3, 4}, {-5, 10}},
    {{kInf, 0.0, 1, 0.0}, {kInf, kDefaultNan}},
});

// The real part is (1 + 2^-13)^2 - (1 + 2^-12), exactly 2^-26. In single precision the square
// rounds to 1 + 2^-12 and the difference is 0; kWidenedMulCases expects the 2^-26.
const Cases kMulA11Cases("Mul_32fc_A11", {{{0x1.0008p0, 0x1.001p0, 0x1.0008p0, 1}, {0.0, 0x1.001p1}}});
// Here 1 - 2^-54 is a tie that rounds to 1, so the real part is 0. In the second row the terms of
// 2^1100 overflow, and inf - inf is a NaN. kCompensatedMulCases has -2^-54 and 0 for the same
// operands.
const Cases kMulA26Cases("Mul_64fc_A26", {
    {{1 + 0x1p-27, 1, 1 - 0x1p-27, 1}, {0.0, 2}},
    {{0x1p600, 0x1p600, 0x1p500, 0x1p500}, {kDefaultNan, kInf}},
});

// When every part is a NaN, the payload of w's real part survives here, but that of z's real part
// in kWidenedMulCases.
const Cases kNativeMulNans("Mul_(32fc_A11|64fc_A26)", {
    {{1, kSignallingNan, 1, 1}, {kQuietedNan, kQuietedNan}},
    {{kDefaultNan, kDefaultNan, kQuietedNan, kDefaultNan}, {kQuietedNan, kQuietedNan}},
});

const Cases kWidenedMulCases("Mul_32fc_A2[14]", {
    {{0x1.0008p0, 0x1.001p0, 0x1.0008p0, 1}, {0x1p-26, 0x1.001p1}},
    {{1, kSignallingNan, 1, 1}, {kNegatedQuietedFloat, kQuietedNan}},
    {{kQuietedNan, kDefaultNan, kDefaultNan, kDefaultNan}, {kQuietedNan, kQuietedNan}},
});

const Cases kCompensatedMulCases("Mul_64fc_A5[03]", {
    {{1 + 0x1p-27, 1, 1 - 0x1p-27, 1}, {-0x1p-54, 2}},
    {{0x1p600, 0x1p600, 0x1p500, 0x1p500}, {0.0, kInf}},
    {{1, kSignallingNan, 1, 1}, {kQuietedNan, kQuietedNan}},
});

// ---- MulByConj ----

const Cases kMulByConjCases("MulByConj_.*", {{{1, 2, 3, 4}, {11, 2}}, {{1, 1, 1, -1}, {0.0, 2}}});
// The terms of 1e40 are infinite in single precision, so the imaginary part is inf - inf. As
// doubles they are finite and cancel, hence the 0 in kWidenedMulByConjCases.
const Cases kMulByConjA11Cases("MulByConj_32fc_A11", {{{1e20, 1e20, 1e20, 1e20}, {kInf, kDefaultNan}}});
const Cases kMulByConjA26Cases("MulByConj_64fc_A26", {{{1e200, 1e200, 1e200, 1e200}, {kInf, kDefaultNan}}});

const Cases kNativeMulByConjCases("MulByConj_(32fc_A11|64fc_A26)", {
    {{kInf, 0.0, 1, 0.0}, {kInf, kDefaultNan}},
    {{kQuietedNan, kDefaultNan, 1, 1}, {kQuietedNan, kDefaultNan}},
});

const Cases kWidenedMulByConjCases("MulByConj_32fc_A2[14]", {
    {{1e20, 1e20, 1e20, 1e20}, {kInf, 0.0}},
    {{kInf, 0.0, 1, 0.0}, {kInf, kDefaultNan}},
});

const Cases kCompensatedMulByConjCases("MulByConj_64fc_A5[03]", {
    {{1, 0.0, 0.0, 1}, {0.0, -1}},
    {{kInf, 0.0, 1, 0.0}, {kInf, Bits{0x7FF8000000000000}}},
    {{kSignallingNan, 1, 1, 1}, {kQuietedNan, kNegatedQuietedDouble}},
    // In these two the cross terms of a product's error do not add up exactly.
    {{0x1.e7ea07f6e9cb5p2, -0x1.3e01a612e3f3p-2, 0x1.1b35c85d7c16p2, -0x1.712c8fbc8d277p-3},
     {0x1.0e55c2001c622p5, 0x1.d4f326388cp-67}},
    {{0x1.00000d0f11e05p511, 0x1.c28803f18b68cp132, 0x1.ab1c862d8d111p328, 0x1.77d5759fe05e5p-50},
     {0x1.ab1c9bf724606p839, -0x1.2c30729556f75p411}},
});

// The terms of 2^1200 fit the exponent range of extended precision. The imaginary part cancels to
// 0, and the real part overflows on its way to a double.
const Cases kOverflowsOnlyWhenStored("MulByConj_64fc_A53", {{{0x1p600, 0x1p600, 0x1p600, 0x1p600}, {kInf, 0.0}}},
    {.x87Flags = kOverflow});

// ---- Div ----

const Cases kDivCases("Div_(32|64)fc_.*", {
    {{1, 0.0, 1, 1}, {0.5, -0.5}},
    {{1, 1, 1, 1}, {1, 0.0}},
    {{5, 0.0, 2, 0.0}, {2.5, 0.0}},
    {{0.0, 0.0, -0.0, -0.0}, {kDefaultNan, kDefaultNan}},
    {{1, 2, kInf, 0.0}, {kDefaultNan, kDefaultNan}},
    {{kInf, 0.0, 1, 0.0}, {kInf, kDefaultNan}},
    {{kInf, 1, 1, 1}, {kInf, -kInf}},
    {{1, 1, 1, kSignallingNan}, {kQuietedNan, kQuietedNan}},
    {{0.0, 0.0, 3, 4}, {0.0, 0.0}},
    {{1, 2, 0.0, kInf}, {kDefaultNan, kDefaultNan}},
});

// The reciprocal of a zero norm raises divide-by-zero, and the zero numerator times that infinity
// raises invalid.
const Cases kPlainDivByZero("Div_(32fc_.*|64fc_A26)", {{{1, 2, 0.0, 0.0}, {kDefaultNan, kDefaultNan}}},
    {.sseFlags = kDivideByZero | kInvalid});
const Cases kCompensatedDivByZero("Div_64fc_A5[03]", {{{1, 2, 0.0, 0.0}, {kDefaultNan, kDefaultNan}}},
    {.x87Flags = kDivideByZero | kInvalid});
const Cases kExactDivRaisesNothing("Div_(32|64)fc_.*", {{{1, 0.0, 1, 1}, {0.5, -0.5}}},
    {.notSseFlags = kAllFlags});

// The norm sets the limits. For w = 2^-64 it is 2^-128, whose reciprocal overflows, so the parts
// are inf and 0 * inf. For 2^-63 the reciprocal is 2^126, and 2^-63 * 2^126 = 2^63 is exact. For
// 2^64 the norm is infinite and the quotient 0.
const Cases kDivA11Cases("Div_32fc_A11", {
    {{1e30, 1e30, 1e30, 1e30}, {kDefaultNan, kDefaultNan}},
    {{1, 0.0, 0x1p64, 0.0}, {0.0, 0.0}},
    {{1, 0.0, 0x1p-64, 0.0}, {kInf, kDefaultNan}},
    {{1, 0.0, 0x1p-63, 0.0}, {0x1p63, 0.0}},
    {{0.0, -0.0, 1, 0.0}, {0.0, -0.0}},
    {{kDefaultNan, 1, 1, kQuietedNan}, {kDefaultNan, kQuietedNan}},
});

const Cases kWidenedDivCases("Div_32fc_A2[14]", {
    {{1, 0.0, 0x1p64, 0.0}, {0x1p-64, 0.0}},
    {{1e30, 1e30, 1e30, 1e30}, {1, 0.0}},
    {{0.0, -0.0, 1, 0.0}, {0.0, -0.0}},
});

// The same limits as in kDivA11Cases, for doubles: the norm of 2^512 overflows, and the reciprocal
// of 2^-1024 does too. The last row loses the sign of the imaginary zero, which the 32fc variants
// keep.
const Cases kDivA26Cases("Div_64fc_A26", {
    {{1, 0.0, 0x1p512, 0.0}, {0.0, 0.0}},
    {{1, 0.0, 0x1p-512, 0.0}, {kInf, kDefaultNan}},
    {{1, 0.0, 0x1p-511, 0.0}, {0x1p511, 0.0}},
    {{0.0, -0.0, 1, 0.0}, {0.0, 0.0}},
});

const Cases kCompensatedDivCases("Div_64fc_A5[03]", {
    {{1, 2, 3, 4}, {0.44, 0.08}},
    {{0x1p600, 0x1p600, 0x1p600, 0x1p600}, {1, 0.0}},
    {{0x1p-1074, 0x1p-1074, 0x1p-1074, 0x1p-1074}, {1, 0.0}},
    {{0x1p1000, 0x1p1000, 0x1p-100, 0x1p-100}, {kInf, 0.0}},
});

// ---- What the variants share ----

const Cases kNanKeepsItsSign("(MulByConj|Div)_(32fc_A11|64fc_A26)|Div_64fc_A5[03]",
    {{{kSignallingNan, 0.0, 1, 1}, {kQuietedNan, kQuietedNan}}});
// The NaN is a, which reaches the imaginary part b * c - a * d through the subtracted term and
// comes out with its sign flipped.
const Cases kNanIsNegated("(MulByConj|Div)_32fc_A2[14]",
    {{{kSignallingNan, 0.0, 1, 1}, {kQuietedNan, kNegatedQuietedFloat}}}, {.sseFlags = kInvalid});

// The sign of a cancelled part tells which rounding was in force.
const Cases kRoundsToNearest("(MulByConj|Div)_(32fc_A11|64fc_A26)", {{{1, 0.0, 1, 0.0}, {1, 0.0}}},
    {.mode = kRoundingDown});
// The real part is 1 - 1, which is +0 to nearest but -0 when rounding down.
const Cases kMulRoundsToNearest("Mul_(32fc_A11|64fc_A26)", {{{1, 1, 1, 1}, {0.0, 2}}}, {.mode = kRoundingDown});
const Cases kMulFollowsTheCaller("Mul_(32fc_A2[14]|64fc_A5[03])", {{{1, 1, 1, 1}, {-0.0, 2}}},
    {.mode = kRoundingDown});
const Cases kMulByConjFollowsTheCaller("MulByConj_32fc_A2[14]", {{{1, 1, 1, -1}, {-0.0, 2}}},
    {.mode = kRoundingDown});
const Cases kCompensatedMulByConjFollowsTheCaller("MulByConj_64fc_A5[03]", {{{1, 1, 1, 1}, {2, -0.0}}},
    {.mode = kRoundingDown});
const Cases kDivFollowsTheCaller("Div_(32fc_A2[14]|64fc_A5[03])", {{{1, 1, 1, 1}, {1, -0.0}}},
    {.mode = kRoundingDown});

// The x87 path always rounds to nearest, which shows where the gate of Div ends.
const Cases kDivGateEnd("Div_64fc_A53", {
    {{0x1p484, 0x1p484, 1, 1}, {0x1p484, -0.0}},
    {{0x1.00001p484, 0x1.00001p484, 1, 1}, {0x1.00001p484, 0.0}},
}, {.mode = kRoundingDown});

// Only the widened variants narrow a result, and only they leave the caller's flush-to-zero in force.
constexpr Mode kFlushToZeroOnly = {"flush-to-zero", 0x9F80, 0x037F};
// 2^-140 is subnormal as a float but normal as a double, so it is lost when the result is
// narrowed. This mode does not zero subnormal operands, so the input itself is read.
const Cases kNarrowingFlushes("(MulByConj|Div)_32fc_A2[14]", {{{0x1p-140, 0.0, 1, 0.0}, {0.0, 0.0}}},
    {.mode = kFlushToZeroOnly});
const Cases kNativeKeepsSubnormals("(MulByConj|Div)_32fc_A11", {{{0x1p-140, 0.0, 1, 0.0}, {0x1p-140, 0.0}}},
    {.mode = kFlushToZeroOnly});

// The flushing bits act on SSE and not on x87, so 2^-1070 * 2^1000 = 2^-70 survives, and two such
// terms make 2^-69.
const Cases kX87SeesSubnormals("Mul_64fc_A5[03]", {
    {{0x1p-1070, 0x1p-1070, 0x1p1000, -0x1p1000}, {0x1p-69, 0.0}},
    {{0x1p-1074, 0.0, 0x1p1000, 0.0}, {0x1p-74, 0.0}},
}, {.mode = kFlushing});
// The norm is 2 * 2^1022 = 2^1023, and its reciprocal is subnormal as a double. Flushing it would
// give 0 in place of 1.
const Cases kReciprocalIsNotFlushed("Div_64fc_A5[03]", {{{0x1p511, 0x1p511, 0x1p511, 0x1p511}, {1, 0.0}}},
    {.mode = kFlushing});

// The real part 1 + 2^-53 + 2^-80 rounds up in the pair's one sum, but to 1 by way of extended precision.
TEST(Partners, DecideThePathOfMulByConj) {
  constexpr double kByPair = 1 + 0x1p-52, kByLane = 1;
  const auto realPart = [](int len, int probe, int other, double otherValue) {
    std::vector<qro64fc> z(len, {1, 1}), w = z;
    z[other].re = otherValue;
    // Written after the zero, so that with other equal to probe no element has a zero part.
    z[probe] = {1, 0x1p-53 + 0x1p-80};
    RunUnder(kX87Double, [&] { qrosMulByConj_64fc_A53(z.data(), w.data(), z.data(), len); });
    return z[probe].re;
  };

  // Entry i is the element whose zero part takes element i off the pair path; its own index means
  // that none does. The relation need not be mutual: of 7 elements, the last depends on element 4,
  // which itself depends on 5.
  const std::vector<int> kPartners[] = {{0}, {1, 0}, {1, 0, 0}, {1, 0, 3, 2, 4}, {1, 0, 3, 2, 5, 4, 4}};
  for (const std::vector<int>& partners : kPartners) {
    const int len = static_cast<int>(partners.size());
    for (int probe = 0; probe < len; ++probe) {
      for (int zero = 0; zero < len; ++zero) {
        EXPECT_EQ(realPart(len, probe, zero, 0), zero != probe && zero == partners[probe] ? kByLane : kByPair)
            << "element " << probe << " of " << len << ", zero in element " << zero;
      }
    }
  }

  // Both ends of the gate, from inside and from outside.
  for (const double x : {0x1p-484, -0x1.00000ffffffffp511}) EXPECT_EQ(realPart(2, 0, 1, x), kByPair);
  // The upper end is fixed by the upper 32 bits of the double: 0x1.00000ffffffffp511 still passes,
  // 0x1.00001p511 does not. The sign plays no part.
  for (const double x : {0x1.fffffffffffffp-485, 0x1.00001p511}) EXPECT_EQ(realPart(2, 0, 1, x), kByLane);
}

// An element whose partner has a zero part leaves the pair step: Div then finishes in extended precision, and
// a part at the top of the pair gate goes to Dekker's products, which the pair step matches.
TEST(Partners, DecideThePathOfDiv) {
  const auto withZeroPartner = [](auto function, qro64fc z, qro64fc w) {
    const qro64fc src1[] = {z, {0, 0}}, src2[] = {w, {1, 1}};
    qro64fc dst[2];
    EXPECT_EQ(function(src1, src2, dst, 2), qroStatusOk);
    return std::pair(dst[0].re, dst[0].im);
  };
  for (const auto div : {qrosDiv_64fc_A50, qrosDiv_64fc_A53})
    EXPECT_EQ(withZeroPartner(div, {1, 2}, {3, 4}), std::pair(0.44, 0.08));
  for (const auto mulByConj : {qrosMulByConj_64fc_A50, qrosMulByConj_64fc_A53}) {
    // These operands are also the last row of kCompensatedMulByConjCases, and must give the same
    // bits here.
    EXPECT_EQ(withZeroPartner(mulByConj, {0x1.00000d0f11e05p511, 0x1.c28803f18b68cp132},
                              {0x1.ab1c862d8d111p328, 0x1.77d5759fe05e5p-50}),
              std::pair(0x1.ab1c9bf724606p839, -0x1.2c30729556f75p411));
  }
}

}  // namespace
}  // namespace qrodk::test
