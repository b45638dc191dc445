/*
 * Registers real and complex arithmetic functions with MPFR or MPC references and error bounds,
 * and lists fixed cases for signed zeros, infinities, NaNs and rounding modes. The overlap tests
 * work differently: they call the exported functions directly with a destination on or near the
 * source. A store then changes what a later read finds, so the result reveals the order of loads
 * and stores.
 */
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

const Register kAdd({
    .operation = "Add",
    .exact = Mpfr(mpfr_add),
    .bounds = {{"32f_A24", 0.5}, {"64f_A53", 0.5}},
});

const Cases kAddCases("Add_(32|64)f_.*", {
    {{1, 2}, 3},
    {{-0.0, -0.0}, -0.0},
    {{kInf, -kInf}, kDefaultNan},
});

const Register kSub({.operation = "Sub", .exact = Mpfr(mpfr_sub), .bounds = {{"32f_A24", 0.5}, {"64f_A53", 0.5}}});
const Register kMul({.operation = "Mul", .exact = Mpfr(mpfr_mul), .bounds = {{"32f_A24", 0.5}, {"64f_A53", 0.5}}});

// A float has 24 significant bits and its square at most 48, so the double product in quick is
// exact for float.
const Register kSqr({
    .operation = "Sqr",
    .exact = Mpfr(mpfr_sqr),
    .quick = {[](double x) { return x * x; }},
    .bounds = {{"32f_A24", 0.5}, {"64f_A53", 0.5}},
});

const Register kComplexAdd({
    .operation = "Add",
    .exact = Mpc(mpc_add),
    .bounds = {{"32fc_A24", 0.5}, {"64fc_A53", 0.5}},
});

const Register kComplexSub({
    .operation = "Sub",
    .exact = Mpc(mpc_sub),
    .bounds = {{"32fc_A24", 0.5}, {"64fc_A53", 0.5}},
});

const Cases kFirstNanPrevails("(Add|Sub|Mul)_(32|64)f_.*", {
    {{kSignallingNan, kDefaultNan}, kQuietedNan},
    {{kDefaultNan, kSignallingNan}, kDefaultNan},
});

const Cases kMulCases("Mul_(32|64)f_.*", {{{kInf, -0.0}, kDefaultNan}}, {.sseFlags = kInvalid});
// 2^64 squared is 2^128, just past the largest float but well inside double, so the row holds for
// the float variant only.
const Cases kSqrCases("Sqr_32f_A24", {{-0.0, 0.0}, {0x1p64, kInf}, {kSignallingNan, kQuietedNan}});
const Cases kComplexSubCases("Sub_(32|64)fc_.*", {{{kInf, 1, kInf, 1}, {kDefaultNan, 0.0}}});

// To nearest the sum would be 1; rounded up it is the next float, 1 + 2^-23.
const Cases kAddFollowsTheCaller("Add_32f_A24", {{{1, 1e-30}, 0x1.000002p0}}, {.mode = kRoundingUp});

// The destination at every distance from the source, down to single bytes. A complex element is two Ts.
template <class T, class Element>
void ExpectAscendingOrder(qroStatus (*function)(const Element*, const Element*, Element*, int), auto operation) {
  constexpr int kCount = 42;
  const std::vector<T> other(kCount, 3);
  const auto elements = [](const T* parts) { return reinterpret_cast<const Element*>(parts); };
  // 80 bytes either way keeps dst inside the buffer, whose outer thirds hold 168 bytes each for
  // float and 336 for double.
  for (int shift = -80; shift <= 80; ++shift) {
    std::vector<T> actual(3 * kCount, T{1} / 3);
    std::vector<T> expected = actual;
    const auto dst = [shift](std::vector<T>& all) { return reinterpret_cast<char*>(&all[kCount]) + shift; };
    for (int i = 0; i < kCount; ++i) {
      // The model reads its source after the earlier stores: with float, addition and a shift of
      // 4, each result is the next operand, so 1/3 grows by 3 at every step.
      const T result = operation(expected[kCount + i], other[i]);
      std::memcpy(dst(expected) + i * sizeof(T), &result, sizeof(T));
    }
    function(elements(&actual[kCount]), elements(other.data()), reinterpret_cast<Element*>(dst(actual)),
             kCount * sizeof(T) / sizeof(Element));
    // Comparing all three thirds also catches a store outside dst.
    ASSERT_EQ(std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(T)), 0) << shift;
  }
}

TEST(Overlap, AddSubAndMulAreAscendingLoops) {
  ExpectAscendingOrder<float>(qrosAdd_32f_A24, std::plus());
  ExpectAscendingOrder<double>(qrosAdd_64f_A53, std::plus());
  ExpectAscendingOrder<float>(qrosMul_32f_A24, std::multiplies());
  ExpectAscendingOrder<double>(qrosSub_64fc_A53, std::minus());
}

// The parts of complex floats go in groups of four from a 16-byte boundary of dst on, each group read before
// it is stored; single parts before and after the groups, and everywhere if dst is not a multiple of 4.
TEST(Overlap, ComplexFloatsAreAddedInGroupsOfFour) {
  // The alignment puts each index divisible by 4 on a 16-byte boundary, so offset 3 starts dst on
  // one and offset 0 starts it three parts short.
  alignas(16) float parts[40] = {};
  const std::vector<qro32fc> ones(10, {1, 1});
  const auto run = [&](auto function, int offset, int len) {
    std::fill(std::begin(parts), std::end(parts), 0.0f);
    parts[offset] = 1;
    const auto* src = reinterpret_cast<const qro32fc*>(&parts[offset]);
    EXPECT_EQ(function(src, ones.data(), reinterpret_cast<qro32fc*>(&parts[offset + 1]), len), qroStatusOk);
    return std::vector<float>(&parts[offset + 1], &parts[offset + 1 + 2 * len]);
  };
  // The first group reads {1, 0, 0, 0} and adds 1 to each; the next begins with the 1 just stored
  // in the fourth place, hence 2 again.
  const std::vector<float> grouped = {2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1};
  EXPECT_EQ(run(qrosAdd_32fc_A24, 3, 8), grouped);
  // Three single parts lead in, and the last four follow the two groups.
  EXPECT_EQ(run(qrosAdd_32fc_A24, 0, 9), std::vector<float>({2, 3, 4, 5, 1, 1, 1, 2, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(run(qrosSub_32fc_A24, 3, 4), std::vector<float>({0, -1, -1, -1, -2, -1, -1, -1}));
  // Too short for a block: one part at a time.
  EXPECT_EQ(run(qrosSub_32fc_A24, 3, 3), std::vector<float>({0, -1, -2, -3, -4, -5}));
}

const Register kConj({.operation = "Conj", .exact = Mpc(mpc_conj), .bounds = {{"32fc_A24", 0}, {"64fc_A53", 0}}});

// Only the sign bit of the imaginary part flips: a signalling NaN stays signalling and the least
// subnormal survives the flushing mode.
const Cases kConjDoesNoArithmetic("Conj_.*", {
    {{-0.0, 0.0}, {-0.0, -0.0}},
    {{kSignallingNan, -0.0}, {kSignallingNan, 0.0}},
    {{Bits{1}, kInf}, {Bits{1}, -kInf}},
}, {.mode = kFlushing, .notSseFlags = kAllFlags});

const Register kAbs({
    .operation = "Abs",
    .exact = Mpfr(mpfr_abs),
    .quick = {fabs},
    .bounds = {{"32f_A24", 0}, {"64f_A53", 0}},
});

const Cases kAbsCases("Abs_(32|64)f_.*", {
    {-0.0, 0.0},
    {-kInf, kInf},
    {kDefaultNan, kDefaultNan},
    {kSignallingNan, kQuietedNan},
});

const Cases kAbsOfSubnormal("Abs_32f_A24", {{-0x1p-140, 0.0}}, {.mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
