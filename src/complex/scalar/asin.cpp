// The inverse sines and cosines of one complex number, after Hull, Fairgrieve and Tang.
#include "complex/scalar/parts.h"

namespace qrodk {
namespace {

using namespace parts;

// A point u + iv of the first quadrant, at the distances R from -1 and S from 1. It lies on the ellipse with
// those foci and the half axis A = (R + S) / 2, and u + iv = cos(theta - i lambda) with cos theta = u / A and
// cosh lambda = A. The extended range holds every term, however large or small u and v are.
class Elliptic {
 public:
  Elliptic(double u, double v)
      : u_(ExtAbsDouble(u)),
        v_(ExtAbsDouble(v)),
        r_(ExtSqrt((u_ + 1) * (u_ + 1) + v_ * v_)),
        s_(ExtSqrt((u_ - 1) * (u_ - 1) + v_ * v_)),
        a_((r_ + s_) * 0.5L),
        b_(IsWide() ? ExtSqrt(a_ * a_ - 1) : 0) {}

  // The inverse cosine and sine of u / A lose accuracy as it nears 1; the inverse tangent takes over.
  Extended Theta() const { return 0.6417L * a_ > u_ ? ExtAcos(u_ / a_) : ExtAtan2(Opposite(), u_); }
  Extended ComplementOfTheta() const { return 0.9L * a_ >= u_ ? ExtAsin(u_ / a_) : ExtAtan2(u_, Opposite()); }

  // ln(A + sqrt(A^2 - 1)). Near the segment between the foci it needs
  // A - 1 = (R - (u + 1) + S + (u - 1)) / 2.
  Extended Lambda() const {
    if (IsWide()) return ExtLn(a_ + b_);
    const Extended excess = 0.5L * ((u_ < 1 ? v_ * v_ / (s_ - (u_ - 1)) : s_ + (u_ - 1)) + ExcessOfR());
    return ExtLog1p(excess + ExtSqrt(excess * (a_ + 1)));
  }

 private:
  // Far enough from the segment between the foci for A^2 - 1 not to cancel.
  bool IsWide() const { return a_ > 1.5L; }

  // R - (u + 1), without cancellation.
  Extended ExcessOfR() const { return v_ * v_ / (r_ + (u_ + 1)); }

  // A sin theta = sqrt((A + u) (A - u)), where A - u = (R - (u + 1) + S - (u - 1)) / 2.
  Extended Opposite() const {
    const Extended sum = a_ + u_;
    if (u_ <= 1) return ExtSqrt((0.5L * sum) * (ExcessOfR() + (s_ - (u_ - 1))));
    return v_ * ExtSqrt(0.5L * (sum / (r_ + (u_ + 1)) + sum / (s_ + (u_ - 1))));
  }

  Extended u_, v_, r_, s_, a_;
  Extended b_;  // the other half axis, if wide. Taken before the angle, its root overlaps that.
};

[[gnu::noinline]] Complex<double> SpecialAcos(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const bool onCut = !AbsBelow(x, 1.0);
  const auto axis = [&] { return IsNegative(z.re) ? Inexact(kPi) : 0.0; };
  const auto diagonal = [&] { return Inexact(IsNegative(z.re) ? 3 * kPi / 4 : kPi / 4); };
  // clang-format off
  if (is(kZero,    kAny))            return {Inexact(kPi / 2), Negated(Real<ExtAsinh>(y))};
  if (is(kNan,     kFinite))         return {x * x,            x * x};
  if (is(kAny,     kZero) && onCut)  return {axis(),           CopySign(Real<ExtAcosh>(Abs(x)), -y)};
  if (is(kRegular, kZero))           return {Real<ExtAcos>(x), -y};
  if (is(kRegular, kInf))            return {Inexact(kPi / 2), -y};
  if (is(kRegular, kNan))            return {y * y,            y * y};
  if (is(kInf,     kRegular))        return {axis(),           CopySign(kInfinite, -y)};
  if (is(kInf,     kInf))            return {diagonal(),       -y};
  if (is(kInf,     kNan))            return {y * y,            x * x};
  if (is(kNan,     kInf))            return {x * x,            -y};
  return {x * x, y * y};  // kNan, kNan
  // clang-format on
}

[[gnu::noinline]] Complex<double> AcoshOfNan(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  // clang-format off
  if (is(kFinite, kNan))   return {y * y, y * y};
  if (is(kAny,    kNan))   return {x * x, y * y};
  if (is(kNan,    kInf))   return {y * y, x * x};
  return {x * x, x * x};  // kNan, kFinite
  // clang-format on
}

[[gnu::noinline]] Complex<double> SpecialAsinh(Complex<double> z) {
  const auto [x, y] = z;
  const Classes is(z);
  const bool onCut = !AbsBelow(y, 1.0);
  const auto angle = [&](double size) { return Inexact(CopySign(size, z.im)); };
  // clang-format off
  if (is(kAny,     kZero))          return {Real<ExtAsinh>(x),                   y};
  if (is(kFinite,  kNan))           return {y * y,                               y * y};
  if (is(kZero,    kAny) && onCut)  return {CopySign(Real<ExtAcosh>(Abs(y)), x), angle(kPi / 2)};
  if (is(kZero,    kRegular))       return {x,                                   Real<ExtAsin>(y)};
  if (is(kRegular, kInf))           return {CopySign(kInfinite, x),              angle(kPi / 2)};
  if (is(kInf,     kRegular))       return {x,                                   CopySign(0.0, y)};
  if (is(kInf,     kInf))           return {x,                                   angle(kPi / 4)};
  if (is(kInf,     kNan))           return {x,                                   y * y};
  if (is(kNan,     kRegular))       return {x * x,                               x * x};
  if (is(kNan,     kInf))           return {y * y,                               x * x};
  return {x * x, y * y};  // kNan, kNan
  // clang-format on
}

}  // namespace

// acos z = theta - i lambda in the first quadrant, and acos(-z) = pi - acos z.
// Largest error: 0.501 ulp, at (0x1.06043a9cab6fcp-1, 0x1.1a9c422729a9p-1).
Complex<double> ComplexAcos(Complex<double> z) {
  if (Rarely(!IsRegular(z.re) || !IsRegular(z.im))) return SignalIfSubnormal(SpecialAcos(z));
  const Elliptic point(z.re, z.im);
  const Extended theta = point.Theta();
  const double re = Round(IsNegative(z.re) ? kExtPi - theta : theta);
  return SignalIfSubnormal<double>({re, CopySign(Round(point.Lambda()), -z.im)});
}

// acosh z = +-i acos z, whichever has a positive real part.
// Largest error: 0.501 ulp, at (0x0p+0, -0x1.fffffffc6b3e7p-1).
Complex<double> ComplexAcosh(Complex<double> z) {
  if (Rarely(IsNan(z.re) || IsNan(z.im))) return AcoshOfNan(z);
  const Complex<double> acos = ComplexAcos(z);
  return {Abs(acos.im), CopySign(acos.re, z.im)};
}

// asinh(v + iu) = lambda + i (pi/2 - theta) in the first quadrant.
// Largest error: 0.501 ulp, at (0x1.2266c7c305a7p-1, 0x1.a5ad27d67f073p-1).
Complex<double> ComplexAsinh(Complex<double> z) {
  if (Rarely(!IsRegular(z.re) || !IsRegular(z.im))) return SignalIfSubnormal(SpecialAsinh(z));
  const Elliptic point(z.im, z.re);
  const double im = CopySign(Round(point.ComplementOfTheta()), z.im);
  return SignalIfSubnormal<double>({CopySign(Round(point.Lambda()), z.re), im});
}

// Largest error: 0.501 ulp, at (-0x1.daece8f25cff4p-1, -0x1.7e91c4308aaa9p-2).
Complex<double> ComplexAsin(Complex<double> z) { return OverI(ComplexAsinh(TimesI(z))); }

}  // namespace qrodk
