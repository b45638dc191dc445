// What Sqrt, InvSqrt, Pow3o2 and Hypot share. The errors stated with their kernels are those of one
// processor's estimate; the bounds in the tests allow for the others.
#pragma once

#include "frame/two_passes.h"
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

// The estimate of 1/sqrt(x), but finite for a zero, which can then go through a formula for x * (1/sqrt(x)).
// That of a double is so already.
template <class V>
V FiniteInvSqrtEstimate(V x) {
  if constexpr (sizeof(LaneType<V>) == 8) {
    return InvSqrtEstimate(x);
  } else {
    return Select(Equal(x, 0.0f), 0.0f, InvSqrtEstimate(x));
  }
}

// Newton's step from s = x * y: sqrt(x) = s * (3 - s * y) / 2.
template <class V>
V NewtonSqrt(V x, V y) {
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

// ---- Kernels ----

// A kernel of floats whose gate admits zeros, and whose Fast is From(x, FiniteInvSqrtEstimate(x)). Zeros cost
// the gate and the estimate a good part of so short a formula, so a block is first tried without them.
template <class Kernel>
struct ZerosApart : Kernel {
  using Fallback = Kernel;

  static Mask32x4 InRange(F32x4 x) { return PositiveNormalLanes(x); }
  static F32x4 Fast(F32x4 x) { return Kernel::From(x, InvSqrtEstimate(x)); }
};

// The same for a kernel of doubles in two passes, whose formula takes zeros as they are: only a block that
// holds one pays for the wider gate.
template <class Kernel>
struct ZerosApartInTwoPasses : Kernel {
  struct Fallback : Kernel {
    static auto Fast(auto x) { return BothPasses<Kernel>(x); }
  };

  static Mask32x4 InRange(F64x4 x) { return PositiveNormalLanes(x); }
};

}  // namespace qrodk
