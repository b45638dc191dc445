// What the complex logarithms of both precisions share:
//
//   ln(x + iy) = ln(s) / 2 + i * (the angle of (x, y)),  where s = x^2 + y^2.
//
// Near the unit circle the rounding of s would be most of its logarithm. There u = s - 1 is formed with more
// care, and ln(1 + u) is a polynomial.
#pragma once

#include "complex/scalar.h"
#include "frame/loops.h"
#include "numeric/atan2.h"
#include "numeric/logarithm.h"

namespace qrodk {

// The diagonal counts as flat.
template <class V>
Octant<V> OctantOfComplex(Complex<V> z) {
  return {z.im, z.re, Greater(Abs(z.im), Abs(z.re))};
}

// near() in the lanes of the mask and far() in the others. Each is computed only if a lane needs it.
auto NearOrFar(auto mask, auto near, auto far) {
  decltype(far()) result{};
  if (!All(mask)) result = far();
  if (Any(mask)) result = Select(mask, near(), result);
  return result;
}

}  // namespace qrodk
