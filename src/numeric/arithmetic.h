// The SSE operations that have no operator, and those whose operand order or flags must survive the compiler.
#pragma once

#include "numeric/bits.h"

namespace qrodk {

// Hides a value from the compiler, so that what is computed from it is computed at run time, as written.
template <class V>
V Opaque(V x) {
  asm volatile("" : "+x"(x));
  return x;
}

// ---- Operations with a fixed first operand ----
//
// Of two NaNs, SSE returns the first; the compiler is free to swap the operands of + and *.

#define QRODK_ORDERED(Name, instruction)                  \
  template <class V>                                      \
  V Name(V a, V b) {                                      \
    if constexpr (TwinVector<V>) {                        \
      a = {Name(a.front, b.front), Name(a.back, b.back)}; \
    } else if constexpr (std::is_same_v<V, F32x4>) {      \
      asm(instruction "ps %1, %0" : "+x"(a) : "x"(b));    \
    } else if constexpr (std::is_same_v<V, F64x2>) {      \
      asm(instruction "pd %1, %0" : "+x"(a) : "x"(b));    \
    } else if constexpr (std::is_same_v<V, float>) {      \
      asm(instruction "ss %1, %0" : "+x"(a) : "x"(b));    \
    } else {                                              \
      static_assert(std::is_same_v<V, double>);           \
      asm(instruction "sd %1, %0" : "+x"(a) : "x"(b));    \
    }                                                     \
    return a;                                             \
  }
QRODK_ORDERED(OrderedAdd, "add")
QRODK_ORDERED(OrderedMul, "mul")
// Both give b if either operand is a NaN, or if both are zeros.
QRODK_ORDERED(Min, "min")
QRODK_ORDERED(Max, "max")
#undef QRODK_ORDERED

// n brought into [least, most], all three below 2^15: SSSE3 has a minimum and a maximum of 16-bit words only.
constexpr uint32_t ClampShort(uint32_t n, uint32_t least, uint32_t most) {
  return n < least ? least : n > most ? most : n;
}
inline U32x4 ClampShort(U32x4 n, uint32_t least, uint32_t most) {
  const auto words = [](auto v) { return BitCast<__m128i>(Splat<U32x4>(v)); };
  return BitCast<U32x4>(_mm_min_epi16(_mm_max_epi16(words(n), words(least)), words(most)));
}

// ---- Roots and estimates ----

inline F32x4 Sqrt(F32x4 x) { return _mm_sqrt_ps(x); }
inline F64x2 Sqrt(F64x2 x) { return _mm_sqrt_pd(x); }
inline F64x4 Sqrt(F64x4 x) { return {Sqrt(x.front), Sqrt(x.back)}; }

// 1/x and 1/sqrt(x) to a relative error of 1.5 * 2^-12. The bits differ between processors. A subnormal
// argument counts as zero, and a subnormal result becomes zero.
inline F32x4 ReciprocalEstimate(F32x4 x) { return _mm_rcp_ps(x); }
inline F32x4 InvSqrtEstimate(F32x4 x) { return _mm_rsqrt_ps(x); }

template <Scalar T>
T Sqrt(T x) {
  return First(Sqrt(Splat<Vector<T>>(x)));
}
inline float ReciprocalEstimate(float x) { return First(ReciprocalEstimate(Splat<F32x4>(x))); }
inline float InvSqrtEstimate(float x) { return First(InvSqrtEstimate(Splat<F32x4>(x))); }

// ---- Special results, computed so that they raise their flags even if the value is dropped ----

// +Inf, with overflow and inexact.
template <class T>
T RaiseOverflow() {
  return Opaque(Opaque(kLargest<T>) * kLargest<T>);
}

// +0, with underflow and inexact.
template <class T>
T RaiseUnderflow() {
  return Opaque(Opaque(kSmallestNormal<T>) * kSmallestNormal<T>);
}

// +Inf, with divide-by-zero.
template <class T>
T RaiseDivideByZero() {
  return Opaque(T{1} / Opaque(T{0}));
}

// The default NaN, with invalid operation.
template <class T>
T RaiseInvalid() {
  return Opaque(Opaque(T{0}) / Opaque(T{0}));
}

}  // namespace qrodk
