// The sine in double precision, by a Taylor expansion about the nearest angle of a table. The cosine is the
// sine a quadrant further on.
#pragma once

#include "numeric/gather.h"
#include "numeric/polynomial.h"
#include "numeric/quadrants.h"
#include "numeric/tables/sine.h"

namespace qrodk {

// The first Count coefficients of (sin r / r - 1) / z and of (cos r - 1) / z, summed at z = r^2.
template <size_t Count, class V>
Both<V> SinCosSeries(V z) {
  constexpr double kSine[] = {-1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880};
  constexpr double kCosine[] = {-1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320};
  return [&]<size_t... K>(std::index_sequence<K...>) {
    return Both<V>{Horner(z, kSine[K]...), Horner(z, kCosine[K]...)};
  }
  (std::make_index_sequence<Count>{});
}

// The row for k steps and some quadrants more, when a quadrant has PerQuadrant steps: 32, or 16 to use every
// other row.
template <int PerQuadrant>
auto SineRowAt(auto k, uint32_t quadrants) {
  static_assert(PerQuadrant == 16 || PerQuadrant == 32);
  return Gather(SinCosPi64Table, ((k << (PerQuadrant == 16 ? 1 : 0)) + 32 * quadrants) & 127);
}

// sin(a + r.hi + r.lo) in pieces. All but the head are small, and the caller sums them first.
template <class V>
struct SineTerms {
  V head;            // sin a + cos a * r.hi
  V error1, error2;  // what the head's two sums round away
  V low;             // the low part of sin a, and r.lo times the slope at a + r.hi
  V odd;             // cos a * (sin r.hi - r.hi)
  V even;            // sin a * (cos r.hi - 1)

  V Rest() const { return error1 + low + error2 + odd + even; }
};

// An argument as k steps and a remainder, for |x| < 2^17.
template <int PerQuadrant, class V, size_t SeriesLength = PerQuadrant == 16 ? 4 : 3>
struct TabledAngle {
  static constexpr double kStep = 1.0 / PerQuadrant;

  TabledAngle() = default;
  explicit TabledAngle(V x)
      : k(NearestSteps(x, kStep)), r(SubtractStepsHiLo(x, k.value, kHalfPiIn3Doubles, kStep)) {}

  // The terms of sin(x + quadrants * pi/2). The larger part of the slope is a power of two, so its product
  // with r.hi is exact.
  SineTerms<V> Expand(uint32_t quadrants) const {
    const SineRow<V> row = SineRowAt<PerQuadrant>(k.bits, quadrants);
    const V slope = row.slopePower + row.slopeRest;
    const V z = r.hi * r.hi;
    const auto [sineSeries, cosineSeries] = SinCosSeries<SeriesLength>(z);
    const HiLo<V> rough = FastTwoSum(row.hi, row.slopePower * r.hi);
    const HiLo<V> head = FastTwoSum(rough.hi, row.slopeRest * r.hi);
    return {.head = head.hi,
            .error1 = rough.lo,
            .error2 = head.lo,
            .low = (slope - row.hi * r.hi) * r.lo + row.lo,
            .odd = sineSeries * z * r.hi * slope,
            .even = cosineSeries * z * row.hi};
  }

  Rounded<V> k;
  HiLo<V> r;
};

}  // namespace qrodk
