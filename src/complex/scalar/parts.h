// What the scalar complex kernels share: the classes by which their tables of special values are read, and
// the rounding of their results. Throughout, z = x + iy.
#pragma once

#include "complex/ext/ext.h"
#include "complex/scalar.h"

namespace qrodk::parts {

// ---- Classes. They are read from the bits, so a subnormal is regular even under denormals-are-zero. ----

inline constexpr unsigned kZero = 1;
inline constexpr unsigned kRegular = 2;  // finite and not zero
inline constexpr unsigned kInf = 4;
inline constexpr unsigned kNan = 8;
inline constexpr unsigned kFinite = kZero | kRegular;
inline constexpr unsigned kInfOrNan = kInf | kNan;
inline constexpr unsigned kAny = kFinite | kInfOrNan;

inline bool IsRegular(double x) { return IsFinite(x) && !IsZero(x); }

inline unsigned ClassOf(double x) {
  if (IsFinite(x)) return IsZero(x) ? kZero : kRegular;
  return IsNan(x) ? kNan : kInf;
}

// The key to a table of special values, in which the first row that matches holds. There the square of a part
// is +Inf for an infinity, and for a NaN that NaN, quiet.
class Classes {
 public:
  explicit Classes(Complex<double> z) : x_(ClassOf(z.re)), y_(ClassOf(z.im)) {}
  bool operator()(unsigned x, unsigned y) const { return (x_ & x) != 0 && (y_ & y) != 0; }

 private:
  unsigned x_, y_;
};

// ---- Results ----

inline constexpr double kInfinite = kInfinity<double>;
inline constexpr double kPi = 0x1.921fb54442d18p1;

inline double Round(Extended part) { return static_cast<double>(part); }
inline Complex<double> Round(Extended re, Extended im) { return {Round(re), Round(im)}; }

// A real function of a double, rounded.
template <Extended (&Function)(Extended)>
double Real(double x) {
  return Round(Function(x87::Load(x)));
}

// A part that is known without arithmetic in the SSE unit, but is not the exact one.
inline double Inexact(double part) {
  Opaque(Opaque(1.0) + kSmallestNormal<double>);
  return part;
}

// ---- Rotations, which make the circular functions of the hyperbolic ones. A NaN keeps its sign. ----

inline double Negated(double x) { return IsNan(x) ? x : -x; }
inline Complex<double> TimesI(Complex<double> z) { return {Negated(z.im), z.re}; }
inline Complex<double> OverI(Complex<double> z) { return {z.im, Negated(z.re)}; }

}  // namespace qrodk::parts
