// Reciprocals of doubles without a division. If e is near 1/d, then
//
//   1/d = e / (1 + h),  where h = d * e - 1,
//
// and a few terms of the geometric series make up for what e lacks.
#pragma once

#include "numeric/arithmetic.h"

namespace qrodk {

// 2^-k for x = 2^k * m, which must be normal and below 2^1023.
inline F64x4 InverseOfBinade(F64x4 x) {
  return FromBits(2 * Bits(1.0) - (Bits(x) & Format<double>::kExponentMask));
}

// The processor's estimate of 1/d for a positive d = 2^k * m below 2^1022: that of the float m, times 2^-k.
// Only its high word is set.
inline F64x4 ReciprocalEstimate(F64x4 d) {
  constexpr int kExtraBits = Format<float>::kFractionBits - Format<double>::kFractionBits % 32;
  constexpr uint32_t kRebias = 2 * HighWord(1.0) - (Bits(1.0f) >> kExtraBits);

  const F32x4 m = Significand(FromBits(HighWord(d) << kExtraBits));
  const U32x4 exponentField = HighWord(d) & HighWord(kInfinity<double>);
  return FromWords((Bits(ReciprocalEstimate(m)) >> kExtraBits) + (kRebias - exponentField));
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
