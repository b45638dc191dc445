// The complex logarithm in single precision:
//
//   ln(x + iy) = ln(s) / 2 + i * (the angle of (x, y)),  where s = x^2 + y^2.
//
// Near the unit circle the rounding of s would be most of its logarithm, so there ln(1 + u) is a polynomial
// in u = s - 1. The squares of floats are exact as doubles, so s and u are rounded only once.
#include "complex/scalar.h"
#include "frame/loops.h"
#include "numeric/atan2.h"
#include "numeric/logarithm.h"

namespace qrodk {
namespace {

using namespace logarithm;

// A Variant has Ln(s), Log1p(u) and Angle(z).
template <class Variant>
struct Ln_32fc {
  using Control = Controls<X87Extended, typename Variant::Control>;
  static constexpr int kBlock = 8;

  static constexpr double kNearOne = 0.03;  // the largest |u| of Log1p

  // The denominator of the angle's ratio, and the estimate of its reciprocal, must be normal numbers.
  static Mask32x4 InRange(Complex<F32x4> z) {
    return AbsInRange(z.re, 0x1p-125f, 0x1p123f) & AbsInRange(z.im, 0x1p-125f, 0x1p123f);
  }

  static F32x4 LnNorm(Complex<F64x4> z) {
    const F64x4 x2 = z.re * z.re;
    const F64x4 y2 = z.im * z.im;
    const F64x4 s = x2 + y2;
    const Mask64x4 nearOne = LessEqual(Abs(s - 1.0), kNearOne);
    return SelectLazily(
        Narrow(nearOne), [&] { return Variant::Log1p(KeepIf(nearOne, (Max(x2, y2) - 1.0) + Min(x2, y2))); },
        [&] { return Variant::Ln(s); });
  }

  static Complex<F32x4> Fast(Complex<F32x4> z) { return {0.5f * LnNorm(Widen(z)), Variant::Angle(z)}; }
  static Complex<float> Elem(Complex<float> z) { return ComplexElem<ComplexLn>(z); }
};

// ln s = k * ln 2 + ln(1 + r), with 1 + r between sqrt(1/2) and sqrt(2). Only the high word of s is read.
// Largest error: 3773 ulp, at 0x1.99a0b4p117 - 0x1.99948p24 i.
struct Ln_32fc_A11 {
  using Control = RoundToNearest;

  static F32x4 Ln(F64x4 s) {
    constexpr double kSqrtHalf = 0x1.6a09fp-1;
    constexpr int kExtraBits = Format<float>::kLeadingFractionBits - Format<double>::kLeadingFractionBits;

    const U32x4 aboveLowest =
        (HighWord(s) - HighWord(kSqrtHalf)) % (1 << Format<double>::kLeadingFractionBits);
    const F32x4 r = FromBits(Bits(Narrow(kSqrtHalf)) + (aboveLowest << kExtraBits)) - 1.0f;
    const F32x4 k = ToFloat(IntegerExponent(s, kSqrtHalf));
    return Horner(r, kLnSlope_32f_A11) * r + k * std::numbers::ln2_v<float>;
  }

  static F32x4 Log1p(F64x4 u) { return Horner(Narrow(u), 0x1.0009dap0f, -0x1.0013b6p-1f) * Narrow(u); }
  static F32x4 Angle(Complex<F32x4> z) {
    return InQuadrant(OctantAngle_32f_A11(OctantOfComplex(z)), z.im, z.re);
  }
};

// With s = 2^k * m and t near 1/m, ln s = k * ln 2 - ln t + ln(1 + r), where r = m * t - 1. As t has few
// bits, the head of m gives the head of r exactly.
F32x4 TabledLn(F64x4 s) {
  constexpr HiLo<float> kLn2 = {0x1.628p-1f, 0x1.90bfbep-11f};
  constexpr uint64_t kHeadMask = 0xFFFFF00000000000;  // 9 bits

  const HiLo<F64x4> m = SplitByMask(Significand(s), kHeadMask);
  const LogRow<F32x4> row = NearestRow(LnTable_32f_A24, s);
  const F32x4 rHi = Narrow(m.hi) * row.reciprocal - 1.0f;
  const F32x4 rLo = Narrow(m.lo) * row.reciprocal;
  const F32x4 r = rHi + rLo;
  const F32x4 k = ToFloat(IntegerExponent(s));
  const F32x4 small = Horner(r, kLnCurvature_32f_A24) * (r * r) + (k * kLn2.lo + row.lo);
  return (small + rLo) + (k * kLn2.hi + (row.hi + rHi));
}

// Largest error: 3.369 ulp, at 0x1.24ea7cp2 - 0x1.279d44p1 i.
struct Ln_32fc_A21 {
  using Control = RoundToNearest;

  // ln(1 + u) / u
  static constexpr float kSlope[] = {1.0f, -0x1.fffffep-2f, 0x1.5584a4p-2f, -0x1.002f5p-2f};

  static F32x4 Ln(F64x4 s) { return TabledLn(s); }
  static F32x4 Log1p(F64x4 u) { return Horner(Narrow(u), kSlope) * Narrow(u); }
  static F32x4 Angle(Complex<F32x4> z) {
    return InQuadrant(OctantAngle_32f_A21(OctantOfComplex(z)), z.im, z.re);
  }
};

// Largest error: 0.993 ulp, at 0x1.596d6cp85 - 0x1.fff6d4p-42 i, where the angle is subnormal.
struct Ln_32fc_A24 {
  using Control = RoundToNearestWithSubnormals;  // the numerator of the angle's ratio may be subnormal

  // ln(1 + u) / u
  static constexpr double kSlope[] = {0x1.ffffff513801bp-1, -0x1.fffffd7f0886ap-2, 0x1.5584a45eeef6fp-2,
                                      -0x1.002f5040e29d7p-2};

  static F32x4 Ln(F64x4 s) { return TabledLn(s); }
  static F32x4 Log1p(F64x4 u) { return Narrow(Horner(u, kSlope) * u); }
  static F32x4 Angle(Complex<F32x4> z) {
    return Angle_32f_A24::Finish(Angle_32f_A24::Begin(z.im, z.re), z.im, z.re);
  }
};

}  // namespace

QRODK_IMPLEMENT(Ln_32fc_A11, PatchedLanes<Ln_32fc<Ln_32fc_A11>>);
QRODK_IMPLEMENT(Ln_32fc_A21, PatchedLanes<Ln_32fc<Ln_32fc_A21>>);
QRODK_IMPLEMENT(Ln_32fc_A24, PatchedLanes<Ln_32fc<Ln_32fc_A24>>);

}  // namespace qrodk
