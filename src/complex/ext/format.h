// The 80-bit format: its fields, its powers of two, and the special results that raise x87 flags.
//
// Moving all 80 bits between the unit and memory costs as much as three additions. The fields are therefore
// read from arguments, which are in memory anyway, and signs and small powers of two are loaded as floats.
#pragma once

#include "numeric/mask.h"
#include "numeric/x87.h"

// Marks one path through a function, to be compiled whole and on its own: merged with the other paths, it
// would make the compiler spill the argument before any of them starts. A path takes the argument by
// reference, and `used` keeps the compiler from turning that into a copy.
#define QRODK_EXT_PATH [[gnu::noinline, gnu::flatten, gnu::used]]

namespace qrodk::ext {

inline constexpr int kBias = 16383;
inline constexpr int kSubnormalExponent = -kBias;     // of zeros too
inline constexpr int kNonFiniteExponent = kBias + 1;  // of infinities and NaNs

// ---- Fields ----

// With its leading bit, which the format stores.
inline uint64_t Significand(const Extended& x) {
  uint64_t significand;
  __builtin_memcpy(&significand, &x, sizeof significand);
  return significand;
}

// Left to itself the compiler reads the padding too, and such a load stalls until the store of x has retired.
inline uint32_t SignAndExponent(const Extended& x) {
  uint32_t word;
  asm("movzwl %1, %0" : "=r"(word) : "m"(reinterpret_cast<const std::byte(&)[5][2]>(x)[4]));
  return word;
}

// Puts a computed number where its fields can be read. The compiler's own copy may stall in the same way.
inline void Store(Extended x, Extended& to) { asm("fstpt %0" : "=m"(to) : "t"(x) : "st"); }

// The e with 2^e <= |x| < 2^(e+1), for a normal x.
inline int Exponent(const Extended& x) { return Signed(SignAndExponent(x) & 0x7FFF) - kBias; }

inline bool IsNegative(const Extended& x) { return SignAndExponent(x) >> 15 != 0; }
inline bool IsZero(const Extended& x) { return Significand(x) == 0; }
inline bool IsNan(const Extended& x) { return Exponent(x) == kNonFiniteExponent && Significand(x) << 1 != 0; }
inline bool IsPositiveNormal(const Extended& x) { return WordInRange(SignAndExponent(x), 1, 0x7FFF); }

// ---- Exact factors ----

// A product with this takes the place of a branch that could not be predicted.
inline Extended MinusOneIf(bool negative) {
  static constexpr float kSigns[] = {1.0f, -1.0f};
  return x87::Load(kSigns[negative ? 1 : 0]);
}

inline Extended Sign(const Extended& x) { return MinusOneIf(IsNegative(x)); }

// 2^n for |n| < 127.
inline Extended SmallPowerOfTwo(int n) { return x87::Load(PowerOfTwo(static_cast<uint32_t>(n))); }

// 2^n for any n in the normal range.
inline Extended AnyPowerOfTwo(int n) {
  if (n > -127 && n < 127) return SmallPowerOfTwo(n);
  Extended power = 1;
  const uint16_t word = n + kBias;
  __builtin_memcpy(reinterpret_cast<std::byte*>(&power) + sizeof(uint64_t), &word, sizeof word);
  return power;
}

// ---- Special results, computed so that they raise their flags even if the value is dropped ----

inline Extended Opaque(Extended x) {
  asm volatile("" : "+t"(x));
  return x;
}

// x, or a quiet NaN for a signalling one.
inline Extended Quieted(Extended x) { return x * Opaque(1); }

inline Extended DomainError() { return Opaque(Opaque(kInfinity<Extended>) * Opaque(0)); }
inline Extended Pole(Extended sign) { return Opaque(sign / Opaque(0)); }
inline Extended Overflow() { return Opaque(Opaque(0x1p10000L) * 0x1p10000L); }
inline Extended Underflow() { return Opaque(Opaque(0x1p-10000L) * 0x1p-10000L); }

// f(x) for an x outside the domain of f, which may be a NaN.
inline Extended OutsideDomain(const Extended& x) { return IsNan(x) ? Quieted(x) : DomainError(); }

// A result that is known without arithmetic, but is not the exact one.
inline Extended Inexact(Extended result) {
  Opaque(Opaque(1) + 0x1p-100L);
  return result;
}

// Below 2^kTinyExponent, nothing of a series shows but its first term.
inline constexpr int kTinyExponent = -75;

// f(x) for a tiny x, where the series of f starts with x.
inline Extended TinyResult(const Extended& x) {
  if (IsZero(x)) return x;
  if (Exponent(x) == kSubnormalExponent) Underflow();
  return Inexact(x);
}

}  // namespace qrodk::ext
