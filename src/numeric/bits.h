// Floating-point numbers as bit patterns: fields, signs and classes. Nothing here raises a flag or depends on
// the rounding mode or on denormals-are-zero.
#pragma once

#include <limits>

#include "numeric/vector.h"

namespace qrodk {

template <class V>
using BitsType = Vector<std::conditional_t<sizeof(LaneType<V>) == 4, uint32_t, uint64_t>, kLanes<V>>;

template <class V>
constexpr BitsType<V> Bits(V x) {
  return BitCast<BitsType<V>>(x);
}

template <class U>
constexpr auto FromBits(U bits) {
  return BitCast<Vector<std::conditional_t<sizeof(LaneType<U>) == 4, float, double>, kLanes<U>>>(bits);
}

// 32-bit words read as signed, for arithmetic shifts, comparisons and conversions. SSSE3 has no such
// operations on 64-bit lanes.
constexpr int32_t Signed(uint32_t bits) { return static_cast<int32_t>(bits); }
inline I32x4 Signed(U32x4 bits) { return BitCast<I32x4>(bits); }

// The binary32 or binary64 format of V's lanes.
template <class V>
struct Format {
  using Real = LaneType<V>;
  using Word = BitsType<Real>;

  static constexpr int kFractionBits = std::numeric_limits<Real>::digits - 1;
  static constexpr int kLeadingFractionBits = kFractionBits % 32;  // those in a LeadingWord
  static constexpr int kBias = std::numeric_limits<Real>::max_exponent - 1;

  static constexpr Word kSignMask = Word{1} << (8 * sizeof(Word) - 1);
  static constexpr Word kFractionMask = (Word{1} << kFractionBits) - 1;
  static constexpr Word kExponentMask = ~kSignMask & ~kFractionMask;
  static constexpr Word kQuietBit = Word{1} << (kFractionBits - 1);
};

template <class T>
inline constexpr T kInfinity = std::numeric_limits<T>::infinity();
template <class T>
inline constexpr T kLargest = std::numeric_limits<T>::max();
template <class T>
inline constexpr T kSmallestNormal = std::numeric_limits<T>::min();
// What the processor gives for an invalid operation: negative, quiet, no payload.
template <class T>
inline constexpr T kDefaultNan = FromBits(Format<T>::kSignMask | Format<T>::kExponentMask |
                                          Format<T>::kQuietBit);

// The positive quiet NaN with every fraction bit set.
template <class T>
inline constexpr T kAllOnesNan = FromBits(~Format<T>::kSignMask);

// x with only the bits of the mask; the usual way to cut a number to a head whose products are exact.
template <class V>
constexpr V KeepBits(V x, typename Format<V>::Word mask) {
  return FromBits(Bits(x) & mask);
}

// The m in [1, 2) of a normal x = +-2^n * m.
template <class V>
constexpr V Significand(V x) {
  return FromBits((Bits(x) & Format<V>::kFractionMask) | Bits(LaneType<V>{1}));
}

// An integer, as a number and in the low bits of a word (two's complement; the bits above are the shifter's).
template <class V>
struct Rounded {
  V value;
  BitsType<V> bits;
};

// x rounded to an integer in the SSE rounding mode, for |x| below 2^22 (or 2^51). Adding the shifter, 1.5 *
// 2^23 (or 1.5 * 2^52), pushes the fraction out of the significand.
template <class V>
constexpr Rounded<V> RoundByShifter(V x,
                                    LaneType<V> shifter = uint64_t{3} << (Format<V>::kFractionBits - 1)) {
  const V shifted = x + shifter;
  return {shifted - shifter, Bits(shifted)};
}

// 2^n for an n within the normal range. Only n's low 9 (or 12) bits count, so the bits of a Rounded serve.
template <class U>
constexpr auto PowerOfTwo(U n) {
  using Real = Format<decltype(FromBits(n))>;
  return FromBits((n + Real::kBias) << Real::kFractionBits);
}

// ---- Signs ----

// The sign bit alone, in its place.
template <class V>
constexpr BitsType<V> SignBit(V x) {
  return Bits(x) & Format<V>::kSignMask;
}

template <class V>
constexpr V Abs(V x) {
  return KeepBits(x, ~Format<V>::kSignMask);
}

// x negated in the lanes where `sign` has the sign bit; `sign` holds no other bit.
template <class V>
constexpr V FlipSign(V x, BitsType<V> sign) {
  return FromBits(Bits(x) ^ sign);
}

// x made negative in the lanes where `sign` has the sign bit.
template <class V>
constexpr V OrSign(V x, BitsType<V> sign) {
  return FromBits(Bits(x) | sign);
}

template <class T, class V>
constexpr V CopySign(T magnitude, V x) {
  return OrSign(Abs(Splat<V>(magnitude)), SignBit(x));
}

// ---- The 32-bit halves of doubles ----
//
// A F64x2 gives each of its two words twice, so that a comparison of them is a mask for its 64-bit lanes.

constexpr uint32_t HighWord(double x) { return static_cast<uint32_t>(Bits(x) >> 32); }
inline U32x4 HighWord(F64x2 x) { return Shuffle<1, 1, 3, 3>(BitCast<U32x4>(x)); }
inline U32x4 HighWord(F64x4 x) {
  return Bits(Shuffle<1, 3, 5, 7>(BitCast<F32x4>(x.front), BitCast<F32x4>(x.back)));
}

constexpr uint32_t LowWord(double x) { return static_cast<uint32_t>(Bits(x)); }
inline U32x4 LowWord(F64x2 x) { return Shuffle<0, 0, 2, 2>(BitCast<U32x4>(x)); }
inline U32x4 LowWord(F64x4 x) {
  return Bits(Shuffle<0, 2, 4, 6>(BitCast<F32x4>(x.front), BitCast<F32x4>(x.back)));
}

// The high word without its sign: it orders magnitudes to 20 fraction bits.
template <class V>
constexpr auto AbsHighWord(V x) {
  return HighWord(x) & 0x7FFFFFFF;
}

// The word that holds the sign and the exponent: a float's bits or a double's high word.
template <class V>
constexpr auto LeadingWord(V x) {
  if constexpr (sizeof(LaneType<V>) == 4) {
    return Bits(x);
  } else {
    return HighWord(x);
  }
}

constexpr double FromWords(uint32_t high, uint32_t low = 0) { return FromBits(uint64_t{high} << 32 | low); }
inline F64x4 FromWords(U32x4 high, U32x4 low = U32x4{}) {
  return {BitCast<F64x2>(Shuffle<0, 4, 1, 5>(low, high)), BitCast<F64x2>(Shuffle<2, 6, 3, 7>(low, high))};
}

// ---- Classes of one float or double ----

// True of -0 and of a NaN with its sign bit set too.
constexpr bool IsNegative(Scalar auto x) { return SignBit(x) != 0; }
constexpr bool IsZero(Scalar auto x) { return Bits(Abs(x)) == 0; }

template <Scalar T>
constexpr bool IsSubnormal(T x) {
  return (Bits(x) & Format<T>::kExponentMask) == 0 && !IsZero(x);
}

template <Scalar T>
constexpr bool IsFinite(T x) {
  return Bits(Abs(x)) < Format<T>::kExponentMask;
}

template <Scalar T>
constexpr bool IsInfinite(T x) {
  return Bits(Abs(x)) == Format<T>::kExponentMask;
}

template <Scalar T>
constexpr bool IsNan(T x) {
  return Bits(Abs(x)) > Format<T>::kExponentMask;
}

}  // namespace qrodk
