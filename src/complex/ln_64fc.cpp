// The complex logarithm in double precision:
//
//   ln(x + iy) = ln(s) / 2 + i * (the angle of (x, y)),  where s = x^2 + y^2.
//
// Near the unit circle the rounding of s would be most of its logarithm, so there ln(1 + u) is a polynomial
// in u = s - 1. Here a is the larger of |x| and |y|, and b the smaller.
#include "complex/scalar.h"
#include "complex/tables/ln_64fc.h"
#include "frame/loops.h"
#include "numeric/atan2.h"
#include "numeric/logarithm.h"

namespace qrodk {
namespace {

using namespace logarithm;

// ---- Near the unit circle ----

// Its polynomials take |u| <= 1/16, where a^2 lies between 15/32 and 17/16.
Mask64x4 NearUnitCircle(F64x4 a, F64x4 b) {
  constexpr double kLeast = 0x1.5e8add236a58fp-1;
  constexpr double kMost = 0x1.07e0f66afed07p0;
  return Greater(a, kLeast) & LessEqual(a, kMost) & LessEqual(Abs((a * a - 1.0) + b * b), 0.0625);
}

struct Square {
  F64x4 hi, mid, lo;
};

// From three pieces of v, whose products are exact.
Square SquareInThree(F64x4 v) {
  const auto [v1, v2, v3] = SplitInThree(v);
  const auto middle = FastTwoSum(2.0 * (v1 * v2), 2.0 * (v1 * v3) + v2 * v2);
  return {v1 * v1, middle.hi, middle.lo + (2.0 * (v2 * v3) + v3 * v3)};
}

// ln(a^2 + b^2) = u + u^2 * curvature(u). Any number of the leading terms of u may cancel, so each sum keeps
// its error.
F64x4 LnNormNearOne(F64x4 a, F64x4 b, const auto& curvature) {
  const Square a2 = SquareInThree(a);
  const Square b2 = SquareInThree(b);
  const auto heads = FastTwoSum(a2.hi, b2.hi);
  const auto ofHeads = TwoSum(heads.hi - 1.0, heads.lo);
  const auto withA = TwoSum(ofHeads.hi, a2.mid);
  const auto [u, error] = TwoSum(withA.hi, b2.mid);
  const F64x4 rest = (((ofHeads.lo + withA.lo) + error) + a2.lo) + b2.lo;
  return u + (rest + Horner(u, curvature) * (u * u));
}

// ---- Away from it ----

// a^2 + b^2 to about 78 bits.
HiLo<F64x4> Norm(F64x4 a, F64x4 b) {
  const auto square = [](F64x4 v) {
    const auto [head, tail] = SplitInHalves(v);
    return HiLo<F64x4>{head * head, head * tail + tail * v};
  };
  const auto a2 = square(a);
  const auto b2 = square(b);
  const auto heads = FastTwoSum(a2.hi, b2.hi);
  const auto withA = FastTwoSum(heads.hi, a2.lo);
  const auto withB = FastTwoSum(withA.hi, b2.lo);
  return {withB.hi, heads.lo + (withA.lo + withB.lo)};
}

// With s = 2^k * m and t near 1/m, ln s = k * ln 2 - ln t + r + r^2 * curvature(r), where r = m * t - 1. As t
// has 11 bits, a head of m of 32 bits gives the head of r exactly.
F64x4 TabledLn(HiLo<F64x4> s, const auto& curvature) {
  constexpr double kRowShifter = 0x1p46 + 1;  // leaves 128 + 64 * (m - 1), rounded, in the sum's low bits
  constexpr double kHeadShifter = 0x1p21;     // rounds to a multiple of 2^-31

  const F64x4 m = Significand(s.hi);
  const LogRow<F64x4> row = Gather(LnTable_64fc, RoundByShifter(m, kRowShifter).bits & 127);
  const F64x4 mHi = RoundByShifter(m, kHeadShifter).value;
  const F64x4 rHi = mHi * row.reciprocal - 1.0;
  const F64x4 rLo = (s.lo * InverseOfBinade(s.hi) + (m - mHi)) * row.reciprocal;
  const F64x4 r = rHi + rLo;
  const HiLo<F64x4> tabled = TabledPart(Exponent(s.hi), kLn2_64f, row);
  return (tabled.hi + rHi) + ((tabled.lo + rLo) + Horner(r, curvature) * (r * r));
}

// ---- The kernels ----

// A Variant has LnNorm(a, b) for points away from the unit circle, kNearCurvature for the others, Angle(z)
// and its Control.
template <class Variant>
struct Ln_64fc {
  using Control = Controls<X87Extended, typename Variant::Control>;
  using Pack = Complex<F64x4>;
  static constexpr int kBlock = 4;

  // The squares and their sum must be normal numbers.
  static Mask32x4 InRange(Pack z) {
    return AbsInRange(z.re, 0x1p-500, 0x1p500) & AbsInRange(z.im, 0x1p-500, 0x1p500);
  }

  static F64x4 LnNorm(Pack z) {
    const F64x4 a = Max(Abs(z.re), Abs(z.im));
    const F64x4 b = Min(Abs(z.re), Abs(z.im));
    const Mask64x4 nearOne = NearUnitCircle(a, b);
    return SelectLazily(
        nearOne,
        [&] { return LnNormNearOne(KeepIf(nearOne, a), KeepIf(nearOne, b), Variant::kNearCurvature); },
        [&] { return Variant::LnNorm(a, b); });
  }

  static Pack Fast(Pack z) { return {0.5 * LnNorm(z), Variant::Angle(z)}; }
  static Complex<double> Elem(Complex<double> z) { return ComplexElem<ComplexLn>(z); }
};

// Largest error: 21779933 ulp, at 1 + 0x1.fffd20607109ep-30 i.
struct Ln_64fc_A26 {
  using Control = RoundToNearest;

  static constexpr double kNearCurvature[] = {-0x1.000000065cc63p-1, 0x1.5555025388a5ep-2,
                                              -0x1.ffff296d2991fp-3, 0x1.9b52e67c4d001p-3,
                                              -0x1.570ed54c3decep-3};
  // ln(1 + r) / r
  static constexpr double kSlope[] = {0x1.ffffffffff65dp-1, -0x1.0000180c4e9adp-1, 0x1.5555856df3d52p-2};
  static constexpr double kAtan[] = {0x1.ffffffeb5a845p-1,  -0x1.55553391ce4c9p-2, 0x1.999069c08617cp-3,
                                     -0x1.2414862594647p-3, 0x1.c0236e7018ba7p-4,  -0x1.56fcd7489159ap-4,
                                     0x1.d6ee2dace07afp-5,  -0x1.f791909cb44c4p-6, 0x1.5e36a8ced7474p-7,
                                     -0x1.c95b5ab286a02p-10};

  // With s = 2^k * m and c the point nearest to m, ln s = k * ln 2 + ln c + ln(1 + r), where r = (m - c) / c.
  static F64x4 LnNorm(F64x4 a, F64x4 b) {
    const F64x4 s = a * a + b * b;
    const auto row = NearestRow(LnPointTable_64f, s);
    const F64x4 r = PastNearestPoint(LnPointTable_64f, s) * row.reciprocal;
    return Horner(r, kSlope) * r + (row.ln + Exponent(s) * std::numbers::ln2);
  }

  static F64x4 Angle(Complex<F64x4> z) {
    const auto octant = OctantOfComplex(z);
    const F64x4 e = ReciprocalEstimate<20>(octant.denominator);
    const F64x4 reciprocal = e + ReciprocalSeries<2>(octant.denominator * e - 1.0) * e;
    return InQuadrant(octant.Angle(octant.numerator * reciprocal, kAtan), z.im, z.re);
  }
};

// Largest error: 4.227 ulp, at 0x1.e73b9de8433d4p2 - 0x1.e73ba2289281bp2 i.
struct Ln_64fc_A50 {
  using Control = RoundToNearestWithSubnormals;  // below 2^-490 the tails of the squares are subnormal

  static constexpr double kNearCurvature[] = {
      -0x1.0000000000007p-1, 0x1.555555554c16cp-2,  -0x1.ffffffffdc885p-3,
      0x1.99999a2d22d18p-3,  -0x1.5555561f1e3e6p-3, 0x1.2490ad3e330cbp-3,
      -0x1.fffc5bb8bc335p-4, 0x1.cac65688071e1p-4,  -0x1.9d43ee94fe2fcp-4};
  static constexpr double kCurvature[] = {-0x1.ffffffffffffp-2, 0x1.555555554daabp-2,  -0x1.ffffffd84a062p-3,
                                          0x1.99996a49acec3p-3, -0x1.5538cce361ae5p-3, 0x1.1c14b148dc8dcp-3};

  static F64x4 LnNorm(F64x4 a, F64x4 b) { return TabledLn(Norm(a, b), kCurvature); }

  static F64x4 Angle(Complex<F64x4> z) {
    const auto octant = OctantOfComplex(z);
    const F64x4 e = ReciprocalEstimate<20>(octant.denominator);
    const auto d = SplitAtHighWord(octant.denominator);
    const F64x4 reciprocal = e + ReciprocalSeries<4>((d.hi * e - 1.0) + d.lo * e) * e;
    return InQuadrant(octant.Angle(octant.numerator * reciprocal, kOctantAtan_64f_A50), z.im, z.re);
  }
};

// Largest error: 0.747 ulp, at -0x1.dab883e0145a8p-500 + 0x1.7665824877452p-499 i.
struct Ln_64fc_A53 {
  using Control = RoundToNearestWithSubnormals;  // as in A50

  static constexpr double kNearCurvature[] = {
      -0x1.0000000000008p-1, 0x1.5555555555584p-2, -0x1.ffffffffd7e87p-3, 0x1.9999999955b1dp-3,
      -0x1.555556314a98ep-3, 0x1.24924a446d63p-3,  -0x1.fffc27495ce53p-4, 0x1.c71826ba0ddf7p-4,
      -0x1.9d5cf64c0cd03p-4, 0x1.7820e9766e2bp-4};
  static constexpr double kCurvature[] = {-0.5,
                                          0x1.5555555555613p-2,
                                          -0x1.0000000000262p-2,
                                          0x1.9999997b36c81p-3,
                                          -0x1.555555228b38fp-3,
                                          0x1.249c02481059dp-3,
                                          -0x1.000b405a2836dp-3};

  static F64x4 LnNorm(F64x4 a, F64x4 b) { return TabledLn(Norm(a, b), kCurvature); }

  // p + q = (p - q) + 2q. The second term takes up the rounding error of the first.
  static HiLo<F64x4> SumByDifference(F64x4 p, F64x4 q) {
    const F64x4 difference = p - q;
    return {difference, q - (difference - p)};
  }

  static F64x4 Angle(Complex<F64x4> z) {
    const auto angle = Angle_64f_A53::FromTerms(ReduceToSector<SumByDifference>(z.im, z.re));
    return Angle_64f_A53::Finish(angle, z.im, z.re);
  }
};

}  // namespace

QRODK_IMPLEMENT(Ln_64fc_A26, PatchedLanes<Ln_64fc<Ln_64fc_A26>>);
QRODK_IMPLEMENT(Ln_64fc_A50, PatchedLanes<Ln_64fc<Ln_64fc_A50>>);
QRODK_IMPLEMENT(Ln_64fc_A53, PatchedLanes<Ln_64fc<Ln_64fc_A53>>);

}  // namespace qrodk
