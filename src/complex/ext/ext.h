// Real elementary functions in extended precision, from which the scalar complex kernels are built. The
// eleven spare bits leave a double result all but correctly rounded, and the range holds the square of any
// double.
//
// The caller holds an X87Extended guard. The functions touch no control word and do no SSE arithmetic, so
// they raise their flags in the x87 status word only.
//
// Zeros, infinities, poles and overflow give the results and flags of C's real functions. A NaN comes back
// quiet, with its sign and payload; an argument outside the domain gives the default NaN and raises invalid.
// The errors below are the largest seen; an ulp is that of 64 bits, 1/2048 of a double's.
#pragma once

#include "numeric/x87.h"

namespace qrodk {

inline constexpr Extended kExtPi = 0x1.921fb54442d1846ap1L;

// These clear the sign of a NaN too.
inline Extended ExtAbs(Extended x) { return __builtin_fabsl(x); }
inline Extended ExtAbsDouble(double x) { return ExtAbs(x87::Load(x)); }

Extended ExtSqrt(Extended x);  // 1.5 ulp

// ---- Exponential and logarithms ----

Extended ExtExp(Extended x);    // 1.4 ulp times max(1, |x|)
Extended ExtLn(Extended x);     // 19 ulp, just below 31/32
Extended ExtLog1p(Extended x);  // 9.7 ulp

// ---- Circular functions, for arguments of any size ----

struct ExtSinAndCos {
  Extended sin, cos;
};

Extended ExtSin(Extended x);         // 3.7 ulp
Extended ExtCos(Extended x);         // 3.4 ulp
ExtSinAndCos ExtSinCos(Extended x);  // 3.7 ulp; the bits may differ from those above
Extended ExtTan(Extended x);         // 5.5 ulp

// ExtSinCos in two steps. The first is a long chain of few operations, which costs little time if the caller
// puts other work between the two.
struct ExtReducedAngle {
  Extended hi, lo, value;  // what the quadrants leave of |x|
  uint32_t quadrant;
  bool negative;
  bool whole;  // x is small or not finite, and stands in `value` as it is
};

ExtReducedAngle ExtReduceAngle(Extended x);
ExtSinAndCos ExtSinCos(const ExtReducedAngle& angle);

Extended ExtAsin(Extended x);  // 2.1 ulp
Extended ExtAcos(Extended x);  // 0.9 ulp
Extended ExtAtan(Extended x);  // 0.9 ulp
// The angle of the point (x, y), in [-pi, pi] with the sign of y.
Extended ExtAtan2(Extended y, Extended x);  // 2.9 ulp

// ---- Hyperbolic functions ----

struct ExtSinhAndCosh {
  Extended sinh, cosh;
};

Extended ExtSinh(Extended x);            // 0.5 ulp
Extended ExtCosh(Extended x);            // 1.0 ulp
ExtSinhAndCosh ExtSinhCosh(Extended x);  // 1.0 ulp; the bits may differ from those above
Extended ExtTanh(Extended x);            // 2.4 ulp

Extended ExtAsinh(Extended x);  // 3.9 ulp
Extended ExtAcosh(Extended x);  // 2.7 ulp
Extended ExtAtanh(Extended x);  // 4.7 ulp

}  // namespace qrodk
