// Comparisons, masks and selection. The mask of a scalar is a bool.
#pragma once

#include "numeric/bits.h"

namespace qrodk {

// ---- Floating-point comparisons: false for a NaN, but for NotEqual ----
//
// Use these, not the operators, on vectors of doubles: without SSE4 the compiler takes the operators' 64-bit
// masks apart lane by lane as soon as they are combined.

#define QRODK_COMPARISON(Name, op, instruction)                         \
  template <class V, class T>                                           \
  auto Name(V a, T b) {                                                 \
    if constexpr (TwinVector<V>) {                                      \
      return OnHalves([](auto x, auto y) { return Name(x, y); }, a, b); \
    } else if constexpr (std::is_same_v<V, F64x2>) {                    \
      return BitCast<Mask64x2>(_mm_##instruction##_pd(a, Splat<V>(b))); \
    } else if constexpr (std::is_same_v<V, F32x4>) {                    \
      return BitCast<Mask32x4>(_mm_##instruction##_ps(a, Splat<V>(b))); \
    } else {                                                            \
      static_assert(std::is_floating_point_v<V>);                       \
      return a op b;                                                    \
    }                                                                   \
  }
QRODK_COMPARISON(Less, <, cmplt)
QRODK_COMPARISON(LessEqual, <=, cmple)
QRODK_COMPARISON(Greater, >, cmpgt)
QRODK_COMPARISON(GreaterEqual, >=, cmpge)
QRODK_COMPARISON(Equal, ==, cmpeq)
QRODK_COMPARISON(NotEqual, !=, cmpneq)
#undef QRODK_COMPARISON

// ---- Tests on bit patterns: they raise no flag, and see a subnormal as what it is ----

// word < limit, as signed numbers. Given the operator and a constant, the compiler takes two instructions.
constexpr bool WordBelow(uint32_t word, uint32_t limit) { return Signed(word) < Signed(limit); }
inline Mask32x4 WordBelow(U32x4 word, uint32_t limit) {
  auto mask = Splat<Mask32x4>(limit);
  asm("pcmpgtd %1, %0" : "+x"(mask) : "x"(word));
  return mask;
}

// first <= word < end, as unsigned numbers.
constexpr bool WordInRange(uint32_t word, uint32_t first, uint32_t end) { return word - first < end - first; }
inline Mask32x4 WordInRange(U32x4 word, uint32_t first, uint32_t end) {
  // SSE compares signed words only, so the range is moved to the top of theirs.
  const uint32_t offset = 0x80000000 - end;
  return Signed(word + offset) > Signed(first + offset - 1);
}

// The word that orders magnitudes: a float's bits or a double's high word, without the sign.
template <class V>
constexpr auto MagnitudeWord(V x) {
  if constexpr (sizeof(LaneType<V>) == 4) {
    return Bits(Abs(x));
  } else {
    return AbsHighWord(x);
  }
}

// |x| < bound; false for a NaN. Of doubles, only the high words are compared.
template <class V>
constexpr auto AbsBelow(V x, LaneType<V> bound) {
  return WordBelow(MagnitudeWord(x), MagnitudeWord(bound));
}

// lower <= |x| < upper; false for a NaN. Of doubles, only the high words are compared.
template <class V>
constexpr auto AbsInRange(V x, LaneType<V> lower, LaneType<V> upper) {
  return WordInRange(MagnitudeWord(x), MagnitudeWord(lower), MagnitudeWord(upper));
}

// lower <= x < upper for positive bounds; false for a NaN. Of doubles, only the high words are compared.
template <class V>
constexpr auto PositiveInRange(V x, LaneType<V> lower, LaneType<V> upper) {
  return WordInRange(LeadingWord(x), LeadingWord(lower), LeadingWord(upper));
}

template <class V>
constexpr auto PositiveNormalLanes(V x) {
  return PositiveInRange(x, kSmallestNormal<LaneType<V>>, kInfinity<LaneType<V>>);
}

// The lanes whose sign bit is set.
inline bool NegativeLanes(Scalar auto x) { return IsNegative(x); }
inline Mask32x4 NegativeLanes(F32x4 x) { return Signed(Bits(x)) >> 31; }
inline Mask64x2 NegativeLanes(F64x2 x) { return BitCast<Mask64x2>(Signed(HighWord(x)) >> 31); }
inline Mask64x4 NegativeLanes(F64x4 x) { return {NegativeLanes(x.front), NegativeLanes(x.back)}; }

// ---- Using masks ----

inline Mask64x4 Widen(Mask32x4 mask) {
  return {BitCast<Mask64x2>(Shuffle<0, 0, 1, 1>(mask)), BitCast<Mask64x2>(Shuffle<2, 2, 3, 3>(mask))};
}
inline Mask32x4 Narrow(Mask64x4 mask) { return Signed(HighWord(BitCast<F64x4>(mask))); }

// Bit k is lane k.
inline unsigned LaneBits(bool mask) { return mask ? 1 : 0; }
inline unsigned LaneBits(Mask32x4 mask) { return _mm_movemask_ps(BitCast<F32x4>(mask)); }
inline unsigned LaneBits(Mask64x2 mask) { return _mm_movemask_pd(BitCast<F64x2>(mask)); }
inline unsigned LaneBits(Mask64x4 mask) { return LaneBits(Narrow(mask)); }

template <class Mask>
bool All(Mask mask) {
  return LaneBits(mask) == (1U << kLanes<Mask>)-1;
}

bool Any(auto mask) { return LaneBits(mask) != 0; }

// Tells the compiler which way to lay a branch out.
[[gnu::always_inline]] inline bool Rarely(bool condition) { return __builtin_expect(condition, false); }

// a where the mask is set, else b, bit for bit. Either may be a scalar. A Mask32x4 also serves four doubles,
// and two if it came from their HighWord.
template <class Mask, class A, class B>
auto Select(Mask mask, A a, B b) {
  using Given = std::conditional_t<Scalar<A>, B, A>;
  using V = std::conditional_t<Scalar<Given>, Vector<LaneType<Given>, kLanes<Mask>>, Given>;
  if constexpr (Scalar<Mask>) {
    return mask ? Splat<V>(a) : Splat<V>(b);
  } else if constexpr (TwinVector<V> && !TwinVector<Mask>) {
    return Select(Widen(mask), a, b);
  } else {
    const auto chosen = BitCast<BitsType<V>>(mask);
    return BitCast<V>((Bits(Splat<V>(a)) & chosen) | (Bits(Splat<V>(b)) & ~chosen));
  }
}

// Select(mask, a(), b()), for formulas that are worth skipping where no lane needs them.
auto SelectLazily(auto mask, auto a, auto b) {
  decltype(b()) result{};
  if (!All(mask)) result = b();
  if (Any(mask)) result = Select(mask, a(), result);
  return result;
}

// x where the mask is set, else +0.
template <class V>
V KeepIf(auto mask, V x) {
  return Select(mask, x, LaneType<V>{});
}

}  // namespace qrodk
