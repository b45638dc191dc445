// The exponential in single precision, by a table of 2^(j/128).
#pragma once

#include "numeric/bits.h"
#include "numeric/gather.h"
#include "numeric/tables/powers_of_two.h"

namespace qrodk {

// x = (m + j/128) * ln 2 + r, so that e^x = 2^m * 2^(j/128) * e^r with |r| <= ln 2 / 256.
template <class V>
struct ReducedExp_32f {
  BitsType<V> m, j;
  V r;
};

template <class V>
ReducedExp_32f<V> ReduceExp_32f(V x) {
  constexpr float kInvStep = 0x1.715476p7f;  // 128 / ln 2
  constexpr float kStepHi = 0x1.63p-8f;      // 9 bits, so that k * kStepHi is exact
  constexpr float kStepLo = -0x1.bd0106p-20f;

  const auto k = RoundByShifter(x * kInvStep);
  return {.m = k.bits >> 7, .j = k.bits & 127, .r = (x - k.value * kStepHi) - k.value * kStepLo};
}

// With 2^(j/128) = hi * (1 + lo), the product with e^r is hi + hi * (lo + r + r^2/2): only the last sum
// rounds at full size. 2^m must be normal.
template <class V>
V CombineExp_32f(ReducedExp_32f<V> x) {
  const auto power = Gather(ExpTable_32f_A24, x.j);
  const V correction = 0.5f * (x.r * x.r) + (power.lo + x.r);
  return (correction * power.hi + power.hi) * PowerOfTwo(x.m);
}

}  // namespace qrodk
