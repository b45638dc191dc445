// What the hyperbolic sine and cosine share in both precisions.
//
// With a = |x| = b + r, where b lies on the grid of a table of exponentials,
//
//   sinh a = sinh b * cosh r + cosh b * sinh r        cosh a = cosh b * cosh r + sinh b * sinh r
//
// so that either is f(a) = f(b) * cosh r + f'(b) * sinh r.
#pragma once

#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/exp_reduction.h"

namespace qrodk {

// f(b) and f'(b)
template <class V>
struct ValueAndSlope {
  V value, slope;
};

// The two functions. At takes e^b / 2 and e^-b / 2; Signed turns f(|x|) into f(x).
struct HyperbolicSine {
  template <class V>
  static ValueAndSlope<V> At(V up, V down) {
    return {up - down, up + down};
  }
  static auto Signed(auto y, auto x) { return OrSign(y, SignBit(x)); }
};

struct HyperbolicCosine {
  template <class V>
  static ValueAndSlope<V> At(V up, V down) {
    return {up + down, up - down};
  }
  static auto Signed(auto y, auto /*x*/) { return y; }
};

// 89.41599 and 710.4759: from this |x| on, both functions overflow.
template <class T>
inline constexpr T kHyperbolicOverflowBound = sizeof(T) == 4 ? 0x1.65a9fap6 : 0x1.633ce8fb9f87ep9;

// e^a / 2 from e^a / 2^m, for a finite result whose 2^(m - 1) need not be finite. A formula's own error must
// not carry it over the top.
template <class T>
T HalfOfLargeExp(T unscaled, BitsType<T> m) {
  return Min(unscaled * PowerOfTwo(m - 2), kLargest<T> / 2) * 2;
}

// A Variant has a Function, a Control, a Pack, a kBlock, and for a = |x|:
//
//   InRange(a), Fast(a)   the gate and the formula
//   OutOfRange(a)         one a below the overflow bound, if the gate turns any away
//
// A NaN is made quiet, unless the Variant has an OfNan(x).
template <class Variant>
struct HyperbolicKernel {
  using Function = typename Variant::Function;
  using Control = typename Variant::Control;
  using Pack = typename Variant::Pack;
  using T = LaneType<Pack>;
  static constexpr int kBlock = Variant::kBlock;

  static auto InRange(auto x) { return Variant::InRange(Abs(x)); }
  static auto Fast(auto x) { return Function::Signed(Variant::Fast(Abs(x)), x); }

  static Outcome<T> Elem(T x) {
    if (InRange(x)) return Fast(x);
    const T a = Abs(x);
    if constexpr (requires { &Variant::OfNan; }) {
      if (IsNan(x)) return Variant::OfNan(x);
    }
    if (!IsFinite(x)) return Function::Signed(a + a, x);
    if constexpr (requires { &Variant::OutOfRange; }) {
      if (a < kHyperbolicOverflowBound<T>) return Function::Signed(Variant::OutOfRange(a), x);
    }
    return {Function::Signed(kInfinity<T>, x), qroStatusOverflowWarning};
  }
};

}  // namespace qrodk
