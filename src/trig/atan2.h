// What the two-argument inverse tangents and the phases of both precisions share. Their formulas take
// ordinary magnitudes only: a block that holds anything else goes to X87Angle, every element of it.
#pragma once

#include <numbers>

#include "trig/atan.h"

namespace qrodk {

// The angle of (x, y) from that of (|x|, |y|): taken from pi if x is negative, and given the sign of y.
template <class V>
V InQuadrant(V angle, V y, V x, LaneType<V> pi = std::numbers::pi_v<LaneType<V>>) {
  return OrSign(FlipSign(angle, SignBit(x)) + Select(NegativeLanes(x), Splat<V>(pi), V{}), SignBit(y));
}

// The angle of (|x|, |y|) is base + atan(numerator / denominator), with a ratio of at most 1 in magnitude.
template <class V>
struct Octant {
  V base, numerator, denominator;

  // `steep` are the lanes that are measured from the vertical.
  Octant(V y, V x, auto steep)
      : base(KeepIf(steep, Splat<V>(std::numbers::pi_v<LaneType<V>> / 2))),
        numerator(Select(steep, -Abs(x), Abs(y))),
        denominator(Select(steep, Abs(y), Abs(x))) {}
};

}  // namespace qrodk
