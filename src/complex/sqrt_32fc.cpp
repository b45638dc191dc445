// The complex square root in single precision.
#include "complex/scalar.h"
#include "complex/sqrt.h"
#include "numeric/polynomial.h"

namespace qrodk {
namespace {

constexpr float kLeastFastPart = 0x1.000002p-126f;  // the float after the smallest normal one

struct ComplexSqrtKernel {
  using Control = X87Extended;

  static Complex<float> Elem(Complex<float> z) { return ComplexElem<ComplexSqrt>(z); }
};

// z is scaled by an even power 2^-e that keeps |z|^2 in range. With v = (|z| + |x|) * 2^-e,
//
//   w = 1/2t = 2^(-e/2) / sqrt(2v),  t = v * w * 2^e,  u = w * |y|.
//
// Largest error: 3.249 ulp, at (0x1.db660cp111, 0x1.4ef224p113).
struct Sqrt_32fc_A21 : ComplexSqrtKernel {
  static constexpr int kBlock = 8;

  static constexpr int kWidestGap = 30;  // a part further below the other, in binades, is nothing beside it
  static constexpr float kRootOfHalf = 0x1.6a09e6p-1f;

  static Mask32x4 IsZeroPart(F32x4 part) { return Signed(MagnitudeWord(part)) == 0; }
  static Mask32x4 IsFastPart(F32x4 part) {
    return IsZeroPart(part) | AbsInRange(part, kLeastFastPart, 0x1p127f);
  }

  static Mask32x4 InRange(Complex<F32x4> z) { return IsFastPart(z.re) & IsFastPart(z.im); }

  static Complex<F32x4> Fast(Complex<F32x4> z) {
    constexpr int kFractionBits = Format<float>::kFractionBits;
    constexpr uint32_t kEvenExponent = ~0U << (kFractionBits + 1);
    const F32x4 a = Abs(z.re);
    const F32x4 b = Abs(z.im);
    const I32x4 gap = Signed((Bits(a) >> kFractionBits) - (Bits(b) >> kFractionBits));
    const Mask32x4 dropA = IsZeroPart(a) | (gap < -kWidestGap);
    const Mask32x4 dropB = gap > kWidestGap;
    const Mask32x4 nonzero = ~(IsZeroPart(a) & IsZeroPart(b));

    // e, in the place of an exponent field
    const U32x4 e = KeepIf(nonzero, (Bits(Select(dropA, b, a)) - Bits(1.0f)) & kEvenExponent);
    const F32x4 down = FromBits(Bits(1.0f) - e);
    const F32x4 aScaled = KeepIf(~dropA, a) * down;
    const F32x4 bScaled = KeepIf(~dropB, b) * down;

    // The series in 1 - y^2 * s, not in its negation: under the caller's directed rounding the two differ.
    const auto invSqrt = [nonzero](F32x4 s) {
      const F32x4 y = KeepIf(nonzero, InvSqrtEstimate(s));
      const F32x4 d = 1 - y * y * s;
      return RefinedInvSqrt<F32x4>{y, Horner(d, 0.5f, 0.375f, 0.3125f) * d};
    };
    const F32x4 norm = aScaled * aScaled + bScaled * bScaled;
    const auto [y, p] = invSqrt(norm);
    const F32x4 v = (p * y * norm + y * norm) + aScaled;
    const F32x4 w = invSqrt(v).Value() * FromBits(Bits(kRootOfHalf) - Bits(Signed(e) >> 1));
    // v * 2^e may overflow, so 2^e comes last.
    return PrincipalRoot(z, v * w * FromBits(Bits(1.0f) + e), w * b);
  }
};

// In double, where nothing needs scaling. With s = t^2, t = s / sqrt(s) and u = (|y| / 2) / sqrt(s).
// Largest error: 0.517 ulp, at (-0x1.ce9ff4p17, 0x1.301eap-120).
struct Sqrt_32fc_A24 : ComplexSqrtKernel {
  static constexpr int kBlock = 8;

  // ((1 + e)^(-1/2) - 1) / e
  static constexpr double kSeries[] = {-0x1.000050002fb02p-1, 0x1.80011800e700dp-2};

  static Mask32x4 IsFastPart(F32x4 part) { return AbsInRange(part, kLeastFastPart, kInfinity<float>); }

  static Mask32x4 InRange(Complex<F32x4> z) { return IsFastPart(z.re) & IsFastPart(z.im); }

  static Complex<F32x4> Fast(Complex<F32x4> z) {
    const F64x4 a = Widen(Abs(z.re));
    const F64x4 b = Widen(Abs(z.im));
    const F64x4 s = (Sqrt(a * a + b * b) + a) * 0.5;
    const F64x4 y = InvSqrtEstimate(s);
    const F64x4 e = s * y * y - 1.0;
    const F64x4 inverse = y + Horner(e, kSeries) * e * y;
    return PrincipalRoot(z, Narrow(s * inverse), Narrow(inverse * (b * 0.5)));
  }
};

}  // namespace

QRODK_IMPLEMENT(Sqrt_32fc_A21, PatchedLanes<Sqrt_32fc_A21>);
QRODK_IMPLEMENT(Sqrt_32fc_A24, PatchedLanes<Sqrt_32fc_A24>);

}  // namespace qrodk
