// The table exponential that the extended exponential and hyperbolic functions share:
// x = (k + j/256) * ln 2 + r, so that e^x = 2^k * 2^(j/256) * e^r with |j| <= 128 and |r| <= ln 2 / 512.
#pragma once

#include "complex/ext/series.h"
#include "complex/tables/ext_exp.h"

namespace qrodk::ext {

// (e^r - 1 - r) / r^2
inline constexpr Extended kExpNearZero[] = {0x1p-1L, 0x1.555555555540527cp-3L, 0x1.555555555541d22p-5L,
                                            0x1.111116887cd7b904p-7L, 0x1.6c16c87372663782p-10L};

struct ExpSteps {
  Extended count;  // 256k + j
  int k, j;
};

inline ExpSteps CountExpSteps(Extended x) {
  constexpr Extended kInvStep = 0x1.71547652b82fep8L;  // 256 / ln 2
  const Extended count = NearestInteger(x * kInvStep);
  const int n = static_cast<int>(count);
  const int k = (n + 128) >> 8;
  return {count, k, n - 256 * k};
}

inline Sum ExpTablePower(int j) {
  const auto& row = ExtExpTable[128 + j];
  return FromTable(row.hi, row.lo);
}

// e^r - 1, with r.hi as its head.
inline Sum ExpMinusOne(Split r) {
  const Extended r2 = r.value * r.value;
  return {r.hi, Polynomial(r.value, r2, kExpNearZero) * r2 + r.lo};
}

// The small terms of power * e: all but the product of the heads.
inline Extended CrossTerms(Sum power, Sum e) { return power.hi * e.lo + (e.hi + e.lo) * power.lo; }

// 2^(j/256) * e^r
inline Sum TableExp(int j, Split r) {
  const Sum power = ExpTablePower(j);
  const Sum e = ExpMinusOne(r);
  const Sum lead = FastTwoSum(power.hi, power.hi * e.hi);
  return {lead.hi, (lead.lo + power.lo) + CrossTerms(power, e)};
}

}  // namespace qrodk::ext
