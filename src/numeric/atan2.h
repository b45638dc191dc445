// The angle of a point (x, y), for Atan2, Arg and the complex logarithm. The formulas take ordinary
// magnitudes only, and need rounding to nearest.
#pragma once

#include <numbers>

#include "numeric/atan.h"
#include "numeric/double_double.h"
#include "numeric/reciprocal.h"

namespace qrodk {

// The angle of (x, y) from that of (|x|, |y|): taken from pi if x is negative, and given the sign of y.
template <class V>
V InQuadrant(V angle, V y, V x, LaneType<V> pi = std::numbers::pi_v<LaneType<V>>) {
  return OrSign(FlipSign(angle, SignBit(x)) + Select(NegativeLanes(x), Splat<V>(pi), V{}), SignBit(y));
}

// ---- By octants ----

// The angle of (|x|, |y|) is base + atan(numerator / denominator), with a ratio of at most 1 in magnitude.
template <class V>
struct Octant {
  V base, numerator, denominator;

  // `steep` are the lanes that are measured from the vertical.
  Octant(V y, V x, auto steep)
      : base(KeepIf(steep, Splat<V>(std::numbers::pi_v<LaneType<V>> / 2))),
        numerator(Select(steep, -Abs(x), Abs(y))),
        denominator(Select(steep, Abs(y), Abs(x))) {}

  // That angle, given the ratio and a polynomial for AtanPolynomial.
  V Angle(V ratio, const auto& polynomial) const { return AtanPolynomial(ratio, polynomial) + base; }
};

// The diagonal counts as flat.
template <class V>
Octant<V> OctantOfComplex(Complex<V> z) {
  return {z.im, z.re, Greater(Abs(z.im), Abs(z.re))};
}

// The ratio comes from the processor's estimate e of 1/d and Newton's step e * (2 - d * e).
inline F32x4 OctantAngle_32f_A11(const Octant<F32x4>& octant) {
  constexpr float kC[] = {0x1.ffe28ap-1f, -0x1.4d5146p-2f, 0x1.3c9036p-3f, -0x1.64904p-5f};

  const F32x4 e = ReciprocalEstimate(octant.denominator);
  return octant.Angle(octant.numerator * (e * (2.0f - octant.denominator * e)), kC);
}

inline F32x4 OctantAngle_32f_A21(const Octant<F32x4>& octant) {
  constexpr float kC[] = {1.0f,           -0x1.555492p-2f, 0x1.996f3ep-3f,
                          -0x1.22c3fp-3f, 0x1.b2c8e8p-4f,  -0x1.30ec52p-4f,
                          0x1.578708p-5f, -0x1.fe4c62p-7f, 0x1.64598p-9f};

  return octant.Angle(octant.numerator / octant.denominator, kC);
}

inline constexpr double kOctantAtan_64f_A50[] = {
    0x1.0000000000000p0,   -0x1.5555555555544p-2, 0x1.99999999983a5p-3, -0x1.2492492439d2p-3,
    0x1.c71c71af6e0eap-4,  -0x1.745d1552c494fp-4, 0x1.3b1395a5f2e27p-4, -0x1.110ffb64df596p-4,
    0x1.e1d1b2d92fe4dp-5,  -0x1.aecc3d206c0fep-5, 0x1.847e55255f2a8p-5, -0x1.5e82c323dac77p-5,
    0x1.3789339b37893p-5,  -0x1.09d5ce4441758p-5, 0x1.a477637b489e4p-6, -0x1.27d6a3e012d8ap-6,
    0x1.62ba3681dfbbdp-7,  -0x1.5a415d6f36c3bp-8, 0x1.04efb91fb5959p-9, -0x1.1a6d1c4a099adp-11,
    0x1.8472e14e48a9cp-14, -0x1.fbf0a01116e8ep-18};

// ---- By sectors. These formulas are long, and come in two halves. ----

// Five sectors, about the slopes 0, 1/2, 1, 2 and infinity, in which |r| <= 3/8. The ratio, the sector's
// angle and pi each have two parts.
struct Angle_32f_A24 {
  static constexpr float kC[] = {-0x1.5554d8p-2f, 0x1.995476p-3f, -0x1.1e9c9cp-3f, 0x1.5c2652p-4f};
  static constexpr float kPiHi = 0x1.921fcp1f;
  static constexpr float kPiLo = -0x1.5777a6p-20f;

  // n/d to about 45 bits. If e estimates 1/d and d * e = 1 - h, then 1/d = e * (1 + h) * (1 + h^2).
  static HiLo<F32x4> Divide(F32x4 n, F32x4 d) {
    constexpr uint64_t kFloatBits = 0xFFFFFFFFE0000000;

    const F64x4 e = Widen(ReciprocalEstimate(d));
    const F64x4 nearOne = e * Widen(d);
    const F64x4 first = 2.0 - nearOne;
    const F64x4 second = nearOne * nearOne + (first - nearOne);
    const auto quotient = SplitByMask(((second * first) * e) * Widen(n), kFloatBits);
    return {Narrow(quotient.hi), Narrow(quotient.lo)};
  }

  static SectorAngle<F32x4> Begin(F32x4 y, F32x4 x) {
    const F32x4 ay = Abs(y);
    const F32x4 ax = Abs(x);
    const auto sector =
        FindAtanSector(Atan2Table_32f_A24, GreaterEqual(ay, 0.375f * ax), GreaterEqual(ay, 0.72f * ax),
                       GreaterEqual(ay, 1.75f * ax), Greater(ay, 2.6875f * ax));
    const auto r = Divide(sector.Numerator(ay, ax), sector.Denominator(ay, ax));
    return {sector.hi, r.lo + sector.lo, r.hi};
  }

  static F32x4 Finish(const SectorAngle<F32x4>& angle, F32x4 y, F32x4 x) {
    // pi - angle = kPiHi - (angle - kPiLo)
    const F32x4 lows = angle.lo - KeepIf(NegativeLanes(x), Splat<F32x4>(kPiLo));
    return InQuadrant(((AtanMinusIdentity(angle.r, kC) + lows) + angle.r) + angle.hi, y, x, kPiHi);
  }
};

// The sector of (|x|, |y|), and the terms of its ratio to twice the precision.
struct SectorTerms {
  AtanSector<F64x4> sector;
  HiLo<F64x4> numerator, denominator;
};

// The heads of x and y give one share of the numerator and their tails another; Join makes a pair of those.
template <auto Join = FastTwoSum<F64x4>>
SectorTerms ReduceToSector(F64x4 y, F64x4 x) {
  const auto sector = FindAtanSector(Abs(y), Abs(x));
  const auto ay = SplitInHalves(Abs(y));
  const auto ax = SplitInHalves(Abs(x));
  return {sector, Join(sector.Numerator(ay.hi, ax.hi), sector.Numerator(ay.lo, ax.lo)),
          FastTwoSum(sector.Denominator(ay.hi, ax.hi), sector.Denominator(ay.lo, ax.lo))};
}

// The ratio, the sector's angle and pi each have two parts.
struct Angle_64f_A53 {
  static constexpr double kC[] = {-0x1.5555555555552p-2, 0x1.9999999998f43p-3,  -0x1.2492492441a21p-3,
                                  0x1.c71c719f99f96p-4,  -0x1.745d119677a4fp-4, 0x1.3b132b731e73ap-4,
                                  -0x1.1108d326c68edp-4, 0x1.e12f1edf7c393p-5,  -0x1.a9e755ca13d23p-5,
                                  0x1.6ad5558fe19c9p-5,  -0x1.04cd71f92185ep-5, 0x1.be4fbe6733718p-7};
  static constexpr double kPiLo = 0x1.1a64p-53;  // what the double nearest to pi lacks, to 15 bits

  // The heads must be short enough for their products with an estimate to be exact.
  static HiLo<F64x4> Divide(HiLo<F64x4> n, HiLo<F64x4> d) {
    const F64x4 e = ReciprocalEstimate<23>(d.hi);
    const F64x4 rest = ReciprocalSeries<6>((d.hi * e - 1.0) + d.lo * e) * e;
    return {e * n.hi, (rest * n.hi + rest * n.lo) + e * n.lo};
  }

  // The angle of (|x|, |y|) is base + atan r.
  struct Angle {
    HiLo<F64x4> base, r;
  };

  static Angle FromTerms(const SectorTerms& terms) {
    const auto [sector, numerator, denominator] = terms;
    return {{sector.hi, sector.lo}, Divide(WithShortHead(numerator), WithShortHead(denominator))};
  }

  static F64x4 Finish(const Angle& angle, F64x4 y, F64x4 x) {
    const auto [base, r] = angle;
    // With pi = piHi + kPiLo, pi - angle = piHi - (angle - kPiLo).
    const F64x4 lows = (r.lo + base.lo) - KeepIf(NegativeLanes(x), Splat<F64x4>(kPiLo));
    return InQuadrant(((AtanMinusIdentity(r.lo + r.hi, kC) + lows) + r.hi) + base.hi, y, x);
  }
};

}  // namespace qrodk
