// The square root of one complex number.
#include "complex/scalar/parts.h"

namespace qrodk {
namespace {

using namespace parts;

[[gnu::noinline]] Complex<double> SpecialSqrt(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  if (is(kAny, kInf)) return {kInfinite, y};
  if (is(kInf, kNan)) {
    const double nan = Round(x87::Load(y) * x87::Load(y));
    return IsNegative(x) ? Complex<double>{nan, kInfinite} : Complex<double>{kInfinite, nan};
  }
  if (IsNan(x) || IsNan(y)) {
    const double nan = Round(x87::Load(x) * x87::Load(y));
    return {nan, nan};
  }
  if (IsZero(x)) {
    const double root = Round(ExtSqrt(0.5L * ExtAbsDouble(y)));
    return {root, CopySign(root, y)};
  }
  // y is nothing beside x.
  const double root = Round(ExtSqrt(ExtAbsDouble(x)));
  if (IsNegative(x)) return {0.0, CopySign(root, y)};
  return {root, CopySign(0.0, y)};
}

}  // namespace

// The larger part is s = sqrt((|z| + |x|) / 2), in which nothing cancels, and the smaller is |y| / 2s.
Complex<double> ComplexSqrt(Complex<double> z) {
  if (Rarely(!IsRegular(z.re) || !IsRegular(z.im))) return SpecialSqrt(z);
  const Extended x = ExtAbsDouble(z.re);
  const Extended y = ExtAbsDouble(z.im);
  const Extended s = ExtSqrt((ExtSqrt(x * x + y * y) + x) * 0.5L);
  auto [re, im] = Round(s, (0.5L * y) / s);
  if (IsNegative(z.re)) std::swap(re, im);
  return SignalIfSubnormal<double>({re, CopySign(im, z.im)});
}

}  // namespace qrodk
