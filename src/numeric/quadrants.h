// Reduction by multiples of pi/2, or of a fraction of it, and the way back from the remainder to the
// argument. It serves moderate arguments only: see trig/reduce_trig_arg.h for the others.
#pragma once

#include "numeric/double_double.h"
#include "numeric/mask.h"

namespace qrodk {

// pi/2 as sums. All parts but the last are short, so that their products with a quotient are exact.
inline constexpr float kHalfPiIn3Floats[] = {0x1.92p0f, 0x1.fb4p-12f, 0x1.4442d2p-24f};
inline constexpr float kHalfPiIn4Floats[] = {0x1.92p0f, 0x1.fb4p-12f, 0x1.444p-24f, 0x1.68c234p-39f};
inline constexpr double kHalfPiIn2Doubles[] = {0x1.921fb5444p0, 0x1.68c234c4c6629p-39};
inline constexpr double kHalfPiIn3Doubles[] = {0x1.921fb544p0, 0x1.0b4611a6p-34, 0x1.3198a2e037073p-69};
inline constexpr double kHalfPiIn4Doubles[] = {0x1.921fb4p0, 0x1.4442dp-24, 0x1.846988p-48,
                                               0x1.8cc51701b839ap-72};

// The first magnitudes that are not reduced this way.
inline constexpr float kQuadrantBound_32f = 0x1.388002p13f;  // the float after 10000
inline constexpr double kQuadrantBound_64f = 128000.0625;

// sin r / r and cos r in powers of r^2, to single precision for |r| <= pi/4.
inline constexpr float kSineInQuadrant_32f[] = {1.0f, -0x1.555546p-3f, 0x1.11073ap-7f, -0x1.9943ep-13f};
inline constexpr float kCosineInQuadrant_32f[] = {1.0f, -0.5f, 0x1.55554ap-5f, -0x1.6c0c34p-10f,
                                                  0x1.99eb9cp-16f};

// A step is pi/2 times `step`, which is a power of two throughout: scaling by it rounds nothing.

// The whole number of steps nearest to x.
template <class V>
Rounded<V> NearestSteps(V x, double step = 1) {
  constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
  return RoundByShifter(x * static_cast<LaneType<V>>(kTwoOverPi / step));
}

// x less n steps, a part at a time.
template <class V, class T, size_t N>
V SubtractSteps(V x, V n, const T (&halfPi)[N], LaneType<V> step = 1) {
#pragma GCC unroll 4
  for (const T part : halfPi) x = x - n * (part * step);
  return x;
}

// x = n * pi/2 + r: the low bits of n, and r.
template <class V>
struct QuadrantRemainder {
  BitsType<V> n;
  V r;
};

template <class V, size_t N>
QuadrantRemainder<V> ReduceToQuadrant(V x, const double (&halfPi)[N]) {
  const Rounded<V> n = NearestSteps(x);
  return {n.bits, SubtractSteps(x, n.value, halfPi)};
}

// The same as a sum of two. Where x is very close to n steps, lo need not be small beside hi.
template <class V>
HiLo<V> SubtractStepsHiLo(V x, V n, const double (&halfPi)[3], double step = 1) {
  const HiLo<V> r = FastTwoSum(x - n * (halfPi[0] * step), -(n * (halfPi[1] * step)));
  return {r.hi, r.lo - n * (halfPi[2] * step)};
}

// Bit number Bit of n, as a sign bit.
template <int Bit, class U>
U BitAsSign(U n) {
  constexpr int kSignPosition = 8 * sizeof(LaneType<U>) - 1;
  return Bit == 0 ? n << kSignPosition : SignBit(FromBits(n << (kSignPosition - Bit)));
}

// {a, b} in the lanes where n is even, {b, a} where it is odd.
template <class V>
Both<V> SwapIfOdd(auto n, V a, V b) {
  const auto odd = NegativeLanes(FromBits(BitAsSign<0>(n)));
  const BitsType<V> change = Bits(KeepIf(odd, FromBits(Bits(a) ^ Bits(b))));
  return {FromBits(Bits(a) ^ change), FromBits(Bits(b) ^ change)};
}

// The sine and the cosine of n * pi/2 + r, from those of r: (s, c), (c, -s), (-s, -c) or (-c, s).
template <class V>
Both<V> TurnByQuadrants(BitsType<V> n, V sine, V cosine) {
  const Both<V> swapped = SwapIfOdd(n, sine, cosine);
  return {FlipSign(swapped.first, BitAsSign<1>(n)), FlipSign(swapped.second, BitAsSign<1>(n + 1))};
}

}  // namespace qrodk
