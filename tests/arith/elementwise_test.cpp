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
    {{kSignallingNan, kDefaultNan}, kQuietedNan},
    {{kDefaultNan, kSignallingNan}, kDefaultNan},
});

const Cases kAddFollowsTheCaller("Add_32f_A24", {{{1, 1e-30}, 0x1.000002p0}}, {.mode = kRoundingUp});

// The destination at every distance from the source, down to single bytes.
template <class T>
void ExpectAscendingOrder(qroStatus (*function)(const T*, const T*, T*, int), auto operation) {
  constexpr int kCount = 41;
  const std::vector<T> other(kCount, 3);
  for (int shift = -80; shift <= 80; ++shift) {
    std::vector<T> actual(3 * kCount, T{1} / 3);
    std::vector<T> expected = actual;
    const auto dst = [shift](std::vector<T>& all) { return reinterpret_cast<char*>(&all[kCount]) + shift; };
    for (int i = 0; i < kCount; ++i) {
      const T result = operation(expected[kCount + i], other[i]);
      std::memcpy(dst(expected) + i * sizeof(T), &result, sizeof(T));
    }
    function(&actual[kCount], other.data(), reinterpret_cast<T*>(dst(actual)), kCount);
    ASSERT_EQ(std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(T)), 0) << shift;
  }
}

TEST(Overlap, AddIsAnAscendingLoop) {
  ExpectAscendingOrder(qrosAdd_32f_A24, std::plus());
  ExpectAscendingOrder(qrosAdd_64f_A53, std::plus());
}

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
