// Square roots and their reciprocals without a division or a root instruction. If y is near 1/sqrt(x), then
//
//   1/sqrt(x) = y * (1 + e)^(-1/2),  where e = x * y^2 - 1,
//
// and a few terms of the binomial series make up for what y lacks.
#pragma once

#include "numeric/arithmetic.h"
#include "numeric/double_double.h"

namespace qrodk {

// The processor's estimate of 1/sqrt(x) for a double or a F64x4, which must be positive and normal; a zero
// counts as 2^-1023. Only its high word is set, so its square is exact. With x = f * 4^k and 2 <= f < 8, it
// is that of the float f times 2^-k.
template <class V>
V InvSqrtEstimate(V x) {
  static_assert(std::is_same_v<LaneType<V>, double>);
  constexpr int kExtraBits = Format<double>::kFractionBits - Format<float>::kFractionBits;
  constexpr uint32_t kFloatUnit = 1 << 23;   // of the exponent field in a float
  constexpr uint32_t kDoubleUnit = 1 << 20;  // and in a high word

  // The exponent of f is 2 where the biased exponent of x is odd.
  const auto parityAndFraction = LowWord(FromBits(Bits(x) >> kExtraBits)) & (2 * kFloatUnit - 1);
  const auto f = FromBits(parityAndFraction | Bits(2.0f));

  const auto kPlus512 = (HighWord(x) >> 1) & (1023 * kDoubleUnit);
  constexpr uint32_t kRebias = (Format<double>::kBias - Format<float>::kBias + 512) * kDoubleUnit;
  return FromWords((Bits(InvSqrtEstimate(f)) >> (32 - kExtraBits)) + (kRebias - kPlus512));
}

// (1 + e)^(-1/2) - 1 up to the term in e^Degree, by Horner's rule.
template <int Degree, int From = 1, class V>
V InvSqrtSeries(V e) {
  constexpr LaneType<V> kBinomial[] = {1,          -1.0 / 2,    3.0 / 8,      -5.0 / 16,
                                       35.0 / 128, -63.0 / 256, 231.0 / 1024, -429.0 / 2048};
  if constexpr (From == Degree) {
    return kBinomial[From] * e;
  } else {
    return (InvSqrtSeries<Degree, From + 1>(e) + kBinomial[From]) * e;
  }
}

// 1/sqrt(x) = y * (1 + p).
template <class V>
struct RefinedInvSqrt {
  V y, p;

  V Value() const { return p * y + y; }

  // The product with x = parts.hi + parts.lo, which is sqrt(x). Its head is exact if that of x is short.
  HiLo<V> Times(V x, HiLo<V> parts) const { return {parts.hi * y, (p * y) * x + parts.lo * y}; }
};

// y must be short enough for its square to be exact. The square is subnormal for an x in the top two binades.
template <int Degree, class V>
RefinedInvSqrt<V> RefineInvSqrt(V x, V y) {
  return {y, InvSqrtSeries<Degree>(x * (y * y) - 1)};
}

// The same for an x with a short head, which keeps the rounding of x * y^2 out of e.
template <int Degree, class V>
RefinedInvSqrt<V> RefineInvSqrt(HiLo<V> x, V y) {
  const V y2 = y * y;
  return {y, InvSqrtSeries<Degree>((x.hi * y2 - 1) + x.lo * y2)};
}

}  // namespace qrodk
