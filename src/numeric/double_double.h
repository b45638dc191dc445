// Numbers carried as an unevaluated sum of two, and the exact operations that make them. They serve any
// precision, scalar or vector, and need rounding to nearest.
#pragma once

#include "numeric/bits.h"

namespace qrodk {

template <class V>
struct HiLo {
  V hi, lo;
};

// a + b exactly, provided that |a| >= |b| or a is zero.
template <class V>
constexpr HiLo<V> FastTwoSum(V a, V b) {
  const V sum = a + b;
  return {sum, (a - sum) + b};
}

// a + b exactly, whatever their sizes.
template <class V>
constexpr HiLo<V> TwoSum(V a, V b) {
  const V sum = a + b;
  const V bRounded = sum - a;
  return {sum, (a - (sum - bRounded)) + (b - bRounded)};
}

// x as the head that the mask keeps, and the exact rest.
template <class V>
constexpr HiLo<V> SplitByMask(V x, typename Format<V>::Word mask) {
  const V hi = KeepBits(x, mask);
  return {hi, x - hi};
}

// Veltkamp's split: for a factor of 2^s + 1, x rounded to s fewer bits, and the exact rest.
template <class V>
constexpr HiLo<V> SplitByFactor(V x, LaneType<V> factor) {
  const V scaled = x * factor;
  const V hi = scaled - (scaled - x);
  return {hi, x - hi};
}

// Heads of a double: of 26 bits, so that the product of two is exact, and of the 21 bits of its high word.
inline constexpr uint64_t kHead26Mask = 0xFFFFFFFFF8000000;
inline constexpr uint64_t kHighWordMask = 0xFFFFFFFF00000000;

template <class V>
constexpr HiLo<V> SplitInHalves(V x) {
  return SplitByMask(x, kHead26Mask);
}

template <class V>
constexpr HiLo<V> SplitAtHighWord(V x) {
  return SplitByMask(x, kHighWordMask);
}

// x = x1 + x2 + x3, of 26 bits, 26 bits and one: all their products are exact.
template <class V>
constexpr std::array<V, 3> SplitInThree(V x) {
  const auto [x1, rest] = SplitInHalves(x);
  const auto [x2, x3] = SplitInHalves(rest);
  return {x1, x2, x3};
}

// A sum whose hi is cut to 26 bits.
template <class V>
HiLo<V> WithShortHead(HiLo<V> x) {
  const auto hi = SplitInHalves(x.hi);
  return {hi.hi, x.lo + hi.lo};
}

// The product of two sums with heads of 26 bits.
template <class V>
HiLo<V> ShortHeadProduct(HiLo<V> x, HiLo<V> y) {
  return {x.hi * y.hi, (x.lo * y.lo + x.hi * y.lo) + x.lo * y.hi};
}

}  // namespace qrodk
