// What Sqrt, InvSqrt, Pow3o2 and Hypot share. The errors stated with their kernels are those of one
// processor's estimate; the bounds in the tests allow for the others.
#pragma once

#include "frame/loops.h"
#include "numeric/inv_sqrt.h"

namespace qrodk {

// ---- Gates and special values ----

inline Mask32x4 ZeroOrPositiveNormalLanes(F32x4 x) { return Equal(x, 0.0f) | PositiveNormalLanes(x); }
inline Mask32x4 ZeroOrPositiveNormalLanes(F64x4 x) { return Narrow(Equal(x, 0.0)) | PositiveNormalLanes(x); }

constexpr bool IsPositiveSubnormal(Scalar auto x) { return IsSubnormal(x) && !IsNegative(x); }

// The square of this makes any subnormal normal.
template <class T>
inline constexpr T kRootOfLift = sizeof(T) == 4 ? 0x1p13 : 0x1p27;

template <Scalar T>
T LiftSubnormal(T x) {
  return x * (kRootOfLift<T> * kRootOfLift<T>);
}

// sqrt(x) and x^(3/2) for an x that is negative, zero or not finite.
template <Scalar T>
Outcome<T> SpecialSqrt(T x) {
  if (IsNan(x)) return x + x;
  if (IsNegative(x) && !IsZero(x)) return {kDefaultNan<T>, qroStatusDomainWarning};
  return x;
}

// ---- Formulas ----

// The estimate of 1/sqrt(x), but 0 for a zero, which can then go through a formula for x * (1/sqrt(x)).
template <class V>
V InvSqrtEstimateOrZero(V x) {
  return Select(Equal(x, LaneType<V>{0}), LaneType<V>{0}, InvSqrtEstimate(x));
}

// Newton's step from s = x * y: sqrt(x) = s * (3 - s * y) / 2.
template <class V>
V NewtonSqrt(V x) {
  const V y = InvSqrtEstimateOrZero(x);
  const V s = x * y;
  return (y * s - 3.0f) * (s * -0.5f);
}

// Newton's step for g = sqrt(x) and h = 1 / (2 * sqrt(x)) at once, from the estimate y.
template <class V>
struct CoupledSqrt {
  CoupledSqrt(V x, V y) : g(x * y), h(0.5f * y) {
    const V e = 0.5f - g * h;
    g += g * e;
    h += h * e;
  }

  V g, h;
};

// sqrt(x), rounded only once at full size. The sum of the terms would lose the sign of -0.
template <class V>
V SplitSqrt(V x, HiLo<V> parts, RefinedInvSqrt<V> inverse) {
  const HiLo<V> root = inverse.Times(x, parts);
  return OrSign(root.lo + root.hi, SignBit(x));
}

}  // namespace qrodk
