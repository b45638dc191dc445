// The exponential of one complex number.
#include "complex/ext/format.h"
#include "complex/scalar/parts.h"

namespace qrodk {
namespace {

using namespace parts;

// From here on e^|x| overflows a double, and e^-|x| underflows it, whatever sine or cosine they meet.
constexpr double kSaturationBound = 2048;

Complex<double> Polar(Extended modulus, double angle) {
  return Round(ExtCos(x87::Load(angle)) * modulus, ExtSin(x87::Load(angle)) * modulus);
}

[[gnu::noinline]] Complex<double> SpecialExp(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const bool left = IsNegative(x);
  const auto exp = [&] { return ExtExp(x87::Load(z.re)); };
  const auto nan = [&] { return Round(ExtSin(x87::Load(z.im))); };
  // clang-format off
  if (is(kAny,     kZero))             return {Round(exp()), y};
  if (is(kRegular, kRegular))          return Polar(left ? ext::Underflow() : ext::Overflow(), y);
  if (is(kAny,     kRegular))          return Polar(exp(), y);
  if (is(kFinite,  kInfOrNan))         return {nan(), nan()};
  if (is(kNan,     kInfOrNan))         return {x * x, OrderedMul(y, x * x)};
  if (is(kInf,     kInf) && left)      return {0.0, CopySign(0.0, y)};
  if (is(kInf,     kNan) && left)      return {0.0, 0.0};
  /*     kInf,     kInfOrNan */        return {x, nan()};
  // clang-format on
}

}  // namespace

// e^z = e^x (cos y + i sin y)
Complex<double> ComplexExp(Complex<double> z) {
  if (Rarely(!IsRegular(z.re) || !IsRegular(z.im) || !AbsBelow(z.re, kSaturationBound)))
    return SignalIfSubnormal(SpecialExp(z));
  const Extended exp = ExtExp(x87::Load(z.re));
  const auto [sin, cos] = ExtSinCos(x87::Load(z.im));
  return SignalIfSubnormal(Round(cos * exp, sin * exp));
}

}  // namespace qrodk
