// Heads and tails of extended numbers, and the forms of series that the functions share.
#pragma once

#include "complex/ext/format.h"
#include "numeric/double_double.h"
#include "numeric/polynomial.h"

namespace qrodk::ext {

using Sum = HiLo<Extended>;

inline Sum FromTable(double hi, double lo) { return {static_cast<Extended>(hi), static_cast<Extended>(lo)}; }

// A head short enough for exact products, a tail, and their sum.
struct Split {
  Extended hi, lo, value;
};

// 1.5 * 2^n, whose last place is 2^(n-63).
template <int N>
inline constexpr Extended kShifter = 1.5L * (uint64_t{1} << N);

// The head is x rounded to a multiple of 2^Place.
template <int Place>
Split SplitAtPlace(Extended x) {
  constexpr Extended kShift = kShifter<63 + Place>;
  const Extended hi = (x + kShift) - kShift;
  return {hi, x - hi, x};
}

// The head has at most Count significant bits.
template <int Count>
Split SplitToBits(Extended x) {
  const Extended scaled = x * kShifter<64 - Count>;
  const Extended hi = (x + scaled) - scaled;
  return {hi, x - hi, x};
}

inline Extended NearestInteger(Extended x) { return SplitAtPlace<0>(x).hi; }

// x^2 = hi^2 + (hi + x) * lo
inline Split Square(Split x) {
  const Extended hi = x.hi * x.hi;
  const Extended lo = (x.hi + x.value) * x.lo;
  return {hi, lo, hi + lo};
}

// d * q - 1, for a q near 1/d. Newton's step takes this fraction of q away.
inline Extended ReciprocalResidual(Sum d, Extended q) { return d.hi * q + (d.lo * q - 1); }

// The same as Series, in one chain.
template <size_t N>
Extended SeriesByHorner(Extended t, const Extended (&c)[N]) {
  return Horner(t, c) * t;
}

// Two such chains in step. But for Opaque the compiler would finish one before it starts the other, and the
// processor, which looks some forty x87 operations ahead, would overlap them only in part.
template <size_t N>
Both<Extended> SeriesByHorner(Extended t, const Extended (&a)[N], const Extended (&b)[N]) {
  Extended first = a[N - 1] * t;
  Extended second = b[N - 1] * t;
#pragma GCC unroll 16
  for (size_t i = 2; i <= N; ++i) {
    first = Opaque((first + a[N - i]) * t);
    second = Opaque((second + b[N - i]) * t);
  }
  return {first, second};
}

// ---- Series whose first two terms are carried in two parts ----

// head[0] t + head[1] t^2 + Series(t, rest). The heads are short, and `rest` starts with what they leave.
template <size_t N>
struct HeadedSeries {
  Extended head[2], rest[N];

  Sum WithRest(Split t, Split t2, Extended restValue) const {
    return {head[0] * t.hi + head[1] * t2.hi, head[0] * t.lo + (head[1] * t2.lo + restValue)};
  }

  Sum At(Split t) const {
    const Split t2 = Square(t);
    return WithRest(t, t2, Series(t.value, t2.value, rest));
  }
};

// s with its tail rounded at the last place of the whole.
inline Sum RoundTail(Sum s) { return {s.hi, (s.lo + s.hi) - s.hi}; }

// x * (1 + s)
inline Extended TimesOnePlus(Split x, Sum s) { return ((s.lo * x.value + x.lo) + x.hi) + s.hi * x.value; }

// ---- Odd functions near zero ----

// Fits of (f(x) - x) / x^3 in x^2, each named after the degree that it gives f: the smaller x, the shorter.
struct OddFits {
  int quinticFrom, nonicFrom;  // exponents of x
  Extended cubic, quintic[2], nonic[4];

  Extended Cubic(Extended x) const { return x + cubic * x * x * x; }
  Extended Quintic(Extended x) const { return x + SeriesByHorner(x * x, quintic) * x; }

  // (f(x) - x) / x
  Extended NonicExcess(Extended x) const {
    const Extended z = x * x;
    return Series(z, z * z, nonic);
  }
  Extended Nonic(Extended x) const { return x + NonicExcess(x) * x; }

  Extended At(const Extended& x) const {
    const int exponent = Exponent(x);
    if (exponent >= nonicFrom) return Nonic(x);
    if (exponent >= quinticFrom) return Quintic(x);
    return exponent >= kTinyExponent ? Cubic(x) : TinyResult(x);
  }
};

// The same for an even function with f(0) = 1: fits of (f(x) - 1) / x^2.
struct EvenFits {
  int quarticFrom, octicFrom;
  Extended quadratic, quartic[2], octic[4];

  Extended Quadratic(Extended x) const { return 1 + quadratic * x * x; }
  Extended Quartic(Extended x) const { return 1 + SeriesByHorner(x * x, quartic); }

  // For an exponent below octicFrom.
  Extended BelowOctic(const Extended& x) const {
    const int exponent = Exponent(x);
    if (exponent >= quarticFrom) return Quartic(x);
    if (exponent >= kTinyExponent) return Quadratic(x);
    return IsZero(x) ? 1 : Inexact(1);
  }
};

}  // namespace qrodk::ext
