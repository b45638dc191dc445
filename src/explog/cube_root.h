// What Cbrt, InvCbrt and Pow2o3 share: they are the powers x^(n/3) for n = 1, -1 and 2. No result overflows
// or underflows, and a factor of 8 in x only changes the result's exponent.
#pragma once

#include "frame/loops.h"
#include "numeric/gather.h"
#include "numeric/polynomial.h"

namespace qrodk {

// Quotient and remainder of lanes below 2^16: on 16-bit lanes the compiler can divide by multiplying.
template <uint16_t Divisor>
std::array<U32x4, 2> DivideShort(U32x4 n) {
  const auto shorts = BitCast<Vector<uint16_t>>(n);
  return {BitCast<U32x4>(shorts / Divisor), BitCast<U32x4>(shorts % Divisor)};
}

// ---- The three powers: n, and the results for zeros, infinities and NaNs ----

struct CbrtPower {
  static constexpr int kThirds = 1;

  static auto Special(auto x) { return x + x; }
};

struct InvCbrtPower {
  static constexpr int kThirds = -1;

  template <class T>
  static Outcome<T> Special(T x) {
    if (IsNan(x)) return x + x;
    if (IsInfinite(x)) return CopySign(T{0}, x);
    return {CopySign(kInfinity<T>, x), qroStatusSingularityWarning};
  }
};

struct Pow2o3Power {
  static constexpr int kThirds = 2;

  static auto Special(auto x) { return x * x; }
};

// ---- From a formula to a kernel ----

// A Variant derives from one of the powers, and adds a Control, a Pack, a kBlock and a Fast for normal
// numbers. Elem takes its formula from Careful.
template <class Variant, class Careful = Variant>
struct PowerOfCbrt : Variant {
  using Pack = typename Variant::Pack;
  using T = LaneType<Pack>;

  static auto InRange(auto x) { return AbsInRange(x, kSmallestNormal<T>, kInfinity<T>); }

  static Outcome<T> Elem(T x) {
    constexpr T kLift = 0x1p54;  // (2^18)^3; it makes any subnormal normal
    constexpr T kUndoLift = PowerOfTwo(-BitsType<T>{18} * Variant::kThirds);

    const auto formula = [](T normal) { return First(Careful::Fast(Splat<Pack>(normal))); };
    if (InRange(x)) return formula(x);
    // Under denormals-are-zero a subnormal counts as a zero.
    if (!IsFinite(x) || x == 0) return Variant::Special(x);
    return formula(x * kLift) * kUndoLift;
  }
};

}  // namespace qrodk
