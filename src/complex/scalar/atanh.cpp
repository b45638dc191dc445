// The inverse hyperbolic and the inverse circular tangent of one complex number:
// atanh z = ln((1 + z) / (1 - z)) / 2.
#include "complex/scalar/parts.h"

namespace qrodk {
namespace {

using namespace parts;

// Terms that agree to within this would cancel five bits or more.
constexpr auto kClose = static_cast<Extended>(0.03);

// ln(|z + 1|^2 / |z - 1|^2) / 4, which is also atanh(2x / (1 + |z|^2)) / 2.
Extended RealPart(Complex<double> z) {
  const Extended x = x87::Load(z.re);
  const Extended y2 = x87::Load(z.im) * x87::Load(z.im);
  const Extended fromLeft = (1 + x) * (1 + x) + y2;
  const Extended fromRight = (x - 1) * (x - 1) + y2;
  if (ExtAbs(fromLeft - fromRight) <= kClose * fromRight)
    return 0.5L * ExtAtanh((2 * x) / ((1 + x * x) + y2));
  return 0.25L * ExtLn(fromLeft / fromRight);
}

// arg(1 - |z|^2 + 2iy) / 2, which is also (arg(1 + z) - arg(1 - z)) / 2.
Extended ImaginaryPart(Complex<double> z) {
  const Extended x = x87::Load(z.re);
  const Extended y = x87::Load(z.im);
  const Extended inside = (1 - x * x) - y * y;
  if (ExtAbs(inside) < kClose) return 0.5L * (ExtAtan2(y, 1 + x) - ExtAtan2(-y, 1 - x));
  return 0.5L * ExtAtan2(2 * y, inside);
}

[[gnu::noinline]] Complex<double> SpecialAtanh(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const bool onCut = Bits(Abs(x)) > Bits(1.0);
  const double zero = CopySign(0.0, x);
  const auto rightAngle = [&] { return Inexact(CopySign(kPi / 2, z.im)); };
  // Out along the imaginary axis the real part vanishes like x / y^2; a subnormal x says so with inexact.
  const auto vanished = [&] {
    if (IsSubnormal(z.re)) Opaque(Opaque(0.5) + z.re);
    return zero;
  };
  // clang-format off
  if (is(kZero,    kAny))            return {x,                  Real<ExtAtan>(y)};
  if (is(kRegular, kZero) && onCut)  return {Round(RealPart(z)), rightAngle()};
  if (is(kRegular, kZero))           return {Real<ExtAtanh>(x),  y};
  if (is(kRegular, kNan))            return {y * y,              y * y};
  if (is(kInf,     kNan))            return {zero,               Real<ExtAtan>(y)};
  if (is(kNan,     kFinite))         return {x * x,              x * x};
  if (is(kNan,     kInf))            return {0.0,                rightAngle()};
  if (is(kNan,     kNan))            return {x * x,              y * y};
  if (is(kAny,     kInf))            return {vanished(),         Real<ExtAtan>(y)};
  return {zero, rightAngle()};  // x is infinite, y finite
  // clang-format on
}

}  // namespace

// Largest error: 0.521 ulp, at (0x1.e70b2031fb823p-8, 0x1.0d31b626e815ap-16).
Complex<double> ComplexAtanh(Complex<double> z) {
  if (Rarely(!IsRegular(z.re) || !IsRegular(z.im))) return SignalIfSubnormal(SpecialAtanh(z));
  return SignalIfSubnormal<double>({Round(RealPart(z)), Round(ImaginaryPart(z))});
}

// Largest error: 0.513 ulp, at (-0x1.0b3efa833d4e6p+0, 0x1.ca390d01813p-6).
Complex<double> ComplexAtan(Complex<double> z) { return OverI(ComplexAtanh(TimesI(z))); }

}  // namespace qrodk
