// The x87 unit: 80-bit numbers and the instructions that have no operator. All of it follows the precision
// and rounding of the x87 control word, and raises its flags in the x87 status word.
#pragma once

#include <limits>

#include "numeric/vector.h"

namespace qrodk {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64);

namespace x87 {

// x in an x87 register. The compiler would otherwise do in SSE an operation whose operands and result are all
// narrower, which differs in NaNs, in flags and under denormals-are-zero.
inline Extended Load(Scalar auto x) {
  auto loaded = static_cast<Extended>(x);
  asm("" : "+t"(loaded));
  return loaded;
}

inline Extended Sqrt(Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

// The angle of the point (x, y), with the IEEE results for zeros and infinities.
inline Extended Atan2(Extended y, Extended x) {
  asm("fpatan" : "+t"(x) : "u"(y) : "st(1)");
  return x;
}

// factor * log2(x), rounded once.
inline Extended ScaledLog2(Extended factor, Extended x) {
  asm("fyl2x" : "+t"(x) : "u"(factor) : "st(1)");
  return x;
}

// The unit's own ln 2 and log10 2.
inline Extended Ln2() {
  Extended value;
  asm volatile("fldln2" : "=t"(value));
  return value;
}

inline Extended Log10Of2() {
  Extended value;
  asm volatile("fldlg2" : "=t"(value));
  return value;
}

// Raises the unit's invalid flag, by loading a signalling NaN.
inline void RaiseInvalid() {
  static constexpr float kSignallingNan = std::numeric_limits<float>::signaling_NaN();
  Extended quieted;
  asm volatile("flds %1" : "=t"(quieted) : "m"(kSignallingNan) : "memory");
}

}  // namespace x87
}  // namespace qrodk
