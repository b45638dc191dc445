// Reciprocals of doubles with fewer divisions, or none.
#pragma once

#include "numeric/arithmetic.h"

namespace qrodk {

// ---- One division for four ----

template <class V>
using Four = std::array<V, 4>;

template <class V>
V ProductOfFour(const Four<V>& y) {
  return (y[0] * y[1]) * (y[2] * y[3]);
}

// Four reciprocals from one division: each is the product of the other three numbers over that of all four.
template <class V>
Four<V> Reciprocals(const Four<V>& y) {
  const V inverse = 1 / ProductOfFour(y);
  const V inverse01 = (y[2] * y[3]) * inverse;
  const V inverse23 = (y[0] * y[1]) * inverse;
  return {inverse01 * y[1], inverse01 * y[0], inverse23 * y[3], inverse23 * y[2]};
}

// A lone number is rounded as in a group of four equal ones.
template <class T>
T ReciprocalAsOfFour(T y) {
  return Reciprocals<T>({y, y, y, y})[0];
}

// ---- No division ----
//
// If e is near 1/d, then 1/d = e / (1 + h) with h = d * e - 1, and a few terms of the geometric series make
// up for what e lacks.

// 2^-k for x = 2^k * m, which must be normal and not in the top binade.
template <class V>
V InverseOfBinade(V x) {
  return FromBits(2 * Bits(LaneType<V>{1}) - (Bits(x) & Format<V>::kExponentMask));
}

// The processor's estimate of 1/d for a positive d = 2^k * m below 2^1022: that of the float m, times 2^-k.
// The float takes the leading FractionBits of m's fraction, and the result keeps as many of the estimate's:
// 20 fill the high word alone, 23 give the whole estimate, whose product with a d of 29 bits is exact.
template <int FractionBits>
F64x4 ReciprocalEstimate(F64x4 d) {
  static_assert(FractionBits == 20 || FractionBits == 23);
  constexpr int kExtraBits = Format<float>::kFractionBits - Format<double>::kLeadingFractionBits;
  constexpr uint32_t kRebias = 2 * HighWord(1.0) - (Bits(1.0f) >> kExtraBits);

  U32x4 fraction = HighWord(d) << kExtraBits;
  if constexpr (FractionBits == 23) fraction |= LowWord(d) >> (32 - kExtraBits);
  const U32x4 estimate = Bits(ReciprocalEstimate(Significand(FromBits(fraction))));
  const U32x4 exponentField = HighWord(d) & HighWord(kInfinity<double>);
  const U32x4 high = (estimate >> kExtraBits) + (kRebias - exponentField);
  if constexpr (FractionBits == 20) return FromWords(high);
  return FromWords(high, estimate << (32 - kExtraBits));
}

// 1 / (1 + h) - 1 = -h + h^2 - ... up to an even power, by Horner's rule.
template <int Degree>
F64x4 ReciprocalSeries(F64x4 h) {
  static_assert(Degree % 2 == 0);
  if constexpr (Degree == 2) {
    return (h - 1.0) * h;
  } else {
    return ((ReciprocalSeries<Degree - 2>(h) + 1.0) * h - 1.0) * h;
  }
}

}  // namespace qrodk
