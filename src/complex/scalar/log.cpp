// The natural and the decimal logarithm of one complex number.
#include "complex/scalar/parts.h"
#include "numeric/double_double.h"

namespace qrodk {
namespace {

using namespace parts;

// a^2 - square, exactly, where square is a^2 rounded and a is a double.
Extended SquareError(Extended a, Extended square) {
  const auto [hi, lo] = SplitByFactor(a, 0x1p33L + 1);
  return ((hi * hi - square) + (lo * 2) * hi) + lo * lo;
}

// ln |z| = ln(x^2 + y^2) / 2. Near the unit circle the sum's rounding errors can be all that is left of it
// once 1 is taken away, so there they are recovered.
Extended LnModulus(Complex<double> z) {
  constexpr double kNearOne = 0.03;
  const Extended x = x87::Load(z.re);
  const Extended y = x87::Load(z.im);
  const Extended x2 = x * x;
  const Extended y2 = y * y;
  if (ExtAbs((x2 + y2) - 1) > x87::Load(kNearOne)) return ExtLn(x2 + y2) * 0.5L;
  const auto sum = TwoSum(x2, y2);
  return ExtLog1p((sum.hi - 1) + ((SquareError(x, x2) + SquareError(y, y2)) + sum.lo)) * 0.5L;
}

Extended Arg(Complex<double> z) { return ExtAtan2(x87::Load(z.im), x87::Load(z.re)); }

[[gnu::noinline]] Complex<double> SpecialLn(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  // clang-format off
  if (is(kNan,    kInf))  return {y * y,            x * x};
  if (is(kNan,    kAny))  return {OrderedMul(y, x), x * x};
  if (is(kInf,    kNan))  return {x * x,            y * y};
  if (is(kFinite, kNan))  return {y * y,            y * y};
  return {kInfinite, Round(Arg(z))};  // a part is infinite
  // clang-format on
}

constexpr Extended kLog10OfE = 0x1.bcb7b1526e50e32ap-2L;

[[gnu::noinline]] Complex<double> SpecialLog10(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const auto angle = [&] { return Round(Arg(z) * kLog10OfE); };
  // clang-format off
  if (is(kZero,   kZero))  return {-RaiseDivideByZero<double>(), angle()};
  if (is(kNan,    kInf))   return {y * y,            x * x};
  if (is(kNan,    kAny))   return {OrderedMul(x, y), OrderedMul(x, y)};
  if (is(kInf,    kNan))   return {x * x,            y * y};
  if (is(kFinite, kNan))   return {y * y,            y * y};
  return {kInfinite, angle()};  // a part is infinite
  // clang-format on
}

}  // namespace

// ln z = ln |z| + i arg z
Complex<double> ComplexLn(Complex<double> z) {
  if (Rarely(!IsFinite(z.re) || !IsFinite(z.im))) return SpecialLn(z);
  return SignalIfSubnormal<double>({Round(LnModulus(z)), Round(Arg(z))});
}

// Largest error: 0.509 ulp, at (0x1.a8973e728a39ep-4, -0x1.033ba631b1affp+0).
Complex<double> ComplexLog10(Complex<double> z) {
  if (Rarely(!IsFinite(z.re) || !IsFinite(z.im) || (IsZero(z.re) && IsZero(z.im)))) return SpecialLog10(z);
  return SignalIfSubnormal<double>({Round(LnModulus(z) * kLog10OfE), Round(Arg(z) * kLog10OfE)});
}

}  // namespace qrodk
