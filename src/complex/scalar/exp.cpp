// The exponential of one complex number, and what is built like it: the power, the sines and the cosines.
#include "complex/ext/format.h"
#include "complex/scalar/parts.h"

namespace qrodk {
namespace {

using namespace parts;

// From here on e^|x| overflows a double, and e^-|x| underflows it, whatever sine or cosine they meet.
constexpr double kSaturationBound = 2048;

bool IsOrdinary(Complex<double> z) {
  return IsRegular(z.re) && IsRegular(z.im) && AbsBelow(z.re, kSaturationBound);
}

// a cos y + i b sin y, where a and b are zeros, ones, infinities or NaNs.
Complex<double> ScaledCis(double a, double b, double y) {
  return Round(x87::Load(a) * ExtCos(x87::Load(y)), x87::Load(b) * ExtSin(x87::Load(y)));
}

// The same for two infinities. Below 1 the signs are known, and nothing is inexact.
Complex<double> InfiniteCis(double a, double b, double y) {
  return AbsBelow(y, 1.0) ? Complex<double>{a, FlipSign(b, SignBit(y))} : ScaledCis(a, b, y);
}

// The sine or cosine of an infinity or a NaN.
double NoAngle(double y) { return Real<ExtSin>(y); }

// An infinity, even if the SSE unit is set to round the overflow down: the true factor is so large that no
// sine brings it back into range.
double Overflowed() {
  RaiseOverflow<double>();
  return kInfinite;
}

[[gnu::noinline]] Complex<double> SpecialExp(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const bool left = IsNegative(x);
  const auto polar = [&](double modulus) { return ScaledCis(modulus, modulus, z.im); };
  // clang-format off
  if (is(kAny,     kZero))         return {Real<ExtExp>(x), y};
  if (is(kRegular, kRegular))      return polar(Round(left ? ext::Underflow() : ext::Overflow()));
  if (is(kAny,     kRegular))      return polar(Real<ExtExp>(x));
  if (is(kFinite,  kInfOrNan))     return {NoAngle(y), NoAngle(y)};
  if (is(kNan,     kInfOrNan))     return {x * x,      OrderedMul(y, x * x)};
  if (is(kInf,     kInf) && left)  return {0.0,        CopySign(0.0, y)};
  if (is(kInf,     kNan) && left)  return {0.0,        0.0};
  return {x, NoAngle(y)};  // kInf, kInfOrNan
  // clang-format on
}

[[gnu::noinline]] Complex<double> SpecialCosh(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const double zero = FlipSign(CopySign(0.0, x), SignBit(y));
  // clang-format off
  if (is(kNan,     kZero))      return {Real<ExtCosh>(x), y};
  if (is(kAny,     kZero))      return {Real<ExtCosh>(x), zero};
  if (is(kZero,    kRegular))   return ScaledCis(Inexact(1), x, y);
  if (is(kRegular, kRegular))   return ScaledCis(Overflowed(), CopySign(kInfinite, x), y);
  if (is(kInf,     kRegular))   return InfiniteCis(kInfinite, x, y);
  if (is(kNan,     kRegular))   return {x * x,            x * x};
  if (is(kZero,    kInf))       return {NoAngle(y),       zero};
  if (is(kZero,    kNan))       return {NoAngle(y),       -x};
  if (is(kRegular, kInfOrNan))  return {NoAngle(y),       NoAngle(y)};
  return {Real<ExtCosh>(x), NoAngle(y)};  // neither part is finite
  // clang-format on
}

[[gnu::noinline]] Complex<double> SpecialSinh(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  // clang-format off
  if (is(kAny,     kZero))       return {Real<ExtSinh>(x), y};
  if (is(kZero,    kRegular))    return ScaledCis(x, Inexact(1), y);
  if (is(kRegular, kRegular))    return ScaledCis(CopySign(kInfinite, x), Overflowed(), y);
  if (is(kInf,     kRegular))    return InfiniteCis(x, kInfinite, y);
  if (is(kNan,     kRegular))    return {x * x,            x * x};
  if (is(kRegular, kInfOrNan))   return {NoAngle(y),       NoAngle(y)};
  return {Real<ExtSinh>(x), NoAngle(y)};  // kAny, kInfOrNan
  // clang-format on
}

// The hyperbolic functions of x and the circular ones of y, for an ordinary z.
struct Factors {
  Extended sinh, cosh, sin, cos;
};

[[gnu::always_inline]] inline Factors FactorsOf(Complex<double> z) {
  const ExtReducedAngle angle = ExtReduceAngle(x87::Load(z.im));
  const auto [sinh, cosh] = ExtSinhCosh(x87::Load(z.re));
  const auto [sin, cos] = ExtSinCos(angle);
  return {sinh, cosh, sin, cos};
}

}  // namespace

// e^z = e^x cos y + i e^x sin y. Here and below the exponential stands between the two steps of the sine and
// the cosine, where it overlaps both.
Complex<double> ComplexExp(Complex<double> z) {
  if (Rarely(!IsOrdinary(z))) return SignalIfSubnormal(SpecialExp(z));
  const ExtReducedAngle angle = ExtReduceAngle(x87::Load(z.im));
  const Extended exp = ExtExp(x87::Load(z.re));
  const auto [sin, cos] = ExtSinCos(angle);
  return SignalIfSubnormal(Round(exp * cos, exp * sin));
}

// b ln a, with the logarithm and the products rounded to double.
Complex<double> ComplexLnOfPow(Complex<double> base, Complex<double> exponent) {
  const Complex<double> ln = ComplexLn(base);
  const auto [re, im] = exponent;
  return {OrderedMul(re, ln.re) - OrderedMul(im, ln.im),
          OrderedAdd(OrderedMul(re, ln.im), OrderedMul(im, ln.re))};
}

// cosh z = cosh x cos y + i sinh x sin y
// Largest error: 0.501 ulp, at (0x1.fde987216c1b9p-30, -0x1.b33d93f73483bp+264).
Complex<double> ComplexCosh(Complex<double> z) {
  if (Rarely(!IsOrdinary(z))) return SignalIfSubnormal(SpecialCosh(z));
  const auto [sinh, cosh, sin, cos] = FactorsOf(z);
  return SignalIfSubnormal(Round(cosh * cos, sinh * sin));
}

// sinh z = sinh x cos y + i cosh x sin y
// Largest error: 0.501 ulp, at (0x1.807bab975ea34p-1, 0x1.03cca667a2772p+0).
Complex<double> ComplexSinh(Complex<double> z) {
  if (Rarely(!IsOrdinary(z))) return SignalIfSubnormal(SpecialSinh(z));
  const auto [sinh, cosh, sin, cos] = FactorsOf(z);
  return SignalIfSubnormal(Round(sinh * cos, cosh * sin));
}

// Largest error: 0.501 ulp, at (0x1.3c98a799a77ep+876, 0x1.9fa2927180fdep-18).
Complex<double> ComplexCos(Complex<double> z) { return ComplexCosh(TimesI(z)); }

// Largest error: 0.501 ulp, at (0x1.0afa88d42918ep+0, -0x1.f7b8a3590cea6p-34).
Complex<double> ComplexSin(Complex<double> z) { return OverI(ComplexSinh(TimesI(z))); }

}  // namespace qrodk
