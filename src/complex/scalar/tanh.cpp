// The hyperbolic and the circular tangent of one complex number.
#include "complex/scalar/parts.h"

namespace qrodk {
namespace {

using namespace parts;

// From here on the imaginary part, about 2 e^-2|x| sin 2y, is far below the least double.
constexpr double kSaturationBound = 512;

// A zero with the sign of sin 2y, from the sine and the cosine.
double SignOfDoubleAngle(double y) {
  const auto [sin, cos] = ExtSinCos(x87::Load(y));
  return CopySign(0.0, Round(sin * cos));
}

// The same where x is infinite. Below 1 the sign is that of y, and nothing is inexact.
double VanishedPart(double y) { return AbsBelow(y, 1.0) ? CopySign(0.0, y) : SignOfDoubleAngle(y); }

// tanh x = s - s * tiny, with s = +-1: taking a little away toward 0 rounds the true value in every mode, to
// +-1 when rounding to nearest, and raises inexact. The imaginary part is about 4 e^-2|x| sin y cos y, which
// the sine and the cosine give their flags.
Complex<double> Saturated(Complex<double> z) {
  const double s = CopySign(1.0, z.re);
  const double re = s - s * Opaque(kSmallestNormal<double>);
  if (IsZero(z.im)) return {re, z.im};
  RaiseUnderflow<double>();
  return {re, IsSubnormal(z.im) ? CopySign(0.0, z.im) : SignOfDoubleAngle(z.im)};
}

[[gnu::noinline]] Complex<double> SpecialTanh(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const double one = CopySign(1.0, x);
  // clang-format off
  if (is(kRegular, kFinite))  return Saturated(z);
  if (is(kZero,    kFinite))  return {x,               Real<ExtTan>(y)};
  if (is(kFinite,  kInf))     return {Real<ExtTan>(y), Real<ExtTan>(y)};
  if (is(kFinite,  kNan))     return {y * y,           y * y};
  if (is(kInf,     kFinite))  return {one,             VanishedPart(y)};
  if (is(kInf,     kInf))     return {one,             CopySign(0.0, y)};
  if (is(kInf,     kNan))     return {one,             0.0};
  if (is(kNan,     kZero))    return {x * x,           y};
  if (is(kNan,     kNan))     return {x * x,           y * y};
  return {x * x, x * x};  // kNan, kAny
  // clang-format on
}

}  // namespace

// tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y), in which nothing cancels.
// Largest error: 0.502 ulp, at (0x1.1b5d827370917p-24, -0x1.f64c17299ced9p+808).
Complex<double> ComplexTanh(Complex<double> z) {
  if (Rarely(IsZero(z.re) || !AbsBelow(z.re, kSaturationBound) || !IsFinite(z.im)))
    return SignalIfSubnormal(SpecialTanh(z));
  const ExtReducedAngle angle = ExtReduceAngle(x87::Load(z.im));
  const auto [sinh, cosh] = ExtSinhCosh(x87::Load(z.re));
  const auto [sin, cos] = ExtSinCos(angle);
  const Extended divisor = sinh * sinh + cos * cos;
  return SignalIfSubnormal(Round((sinh * cosh) / divisor, (sin * cos) / divisor));
}

// Largest error: 0.502 ulp, at (0x1.00fd410449a14p+0, 0x1.7c392478b27ep-2).
Complex<double> ComplexTan(Complex<double> z) { return OverI(ComplexTanh(TimesI(z))); }

}  // namespace qrodk
