// The two-argument inverse tangent and the phase of a complex number in double precision.
#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "trig/atan2.h"

namespace qrodk {
namespace {

// Keeps 26 bits, so that the products with a sector's slope and with an estimate of 24 bits are exact.
constexpr uint64_t kHeadMask = 0xFFFFFFFFF8000000;

// The sector of (|x|, |y|), and the terms of its ratio to twice the precision.
struct Reduced {
  AtanSector<F64x4> sector;
  HiLo<F64x4> numerator, denominator;
};

Reduced Reduce(F64x4 y, F64x4 x) {
  const auto sector = FindAtanSector(Abs(y), Abs(x));
  const auto ay = SplitByMask(Abs(y), kHeadMask);
  const auto ax = SplitByMask(Abs(x), kHeadMask);
  return {sector, FastTwoSum(sector.Numerator(ay.hi, ax.hi), sector.Numerator(ay.lo, ax.lo)),
          FastTwoSum(sector.Denominator(ay.hi, ax.hi), sector.Denominator(ay.lo, ax.lo))};
}

struct Atan2_64f {
  // The low parts of small arguments are subnormal, and so may their numerator be.
  using Control = Controls<X87Extended, RoundToNearestWithSubnormals>;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static Mask32x4 InRange(F64x4 y, F64x4 x) {
    return AbsInRange(y, 0x1p-1020, 0x1p993) & AbsInRange(x, 0x1p-1020, 0x1p993);
  }
  static double Elem(double y, double x) { return X87Angle(y, x); }
};

// Up to 15 elements at the end of an array pass or fail the gate each on its own.
template <class Kernel>
using Atan2Loop = TwoPasses<Kernel, Tail::kSingly, 16>;

// One division of the terms, each rounded to a double.
// Largest error: 9650185 ulp, at y = 0x1.38360041bc2a3p4, x = 0x1.67bdc539ae5afp6.
struct Atan2_64f_A26 : Atan2_64f {
  static SectorAngle<F64x4> Begin(F64x4 y, F64x4 x) {
    const auto [sector, numerator, denominator] = Reduce(y, x);
    return {sector.hi, sector.lo, numerator.hi / denominator.hi};
  }

  static F64x4 Finish(const SectorAngle<F64x4>& angle, F64x4 y, F64x4 x) {
    return InQuadrant(SumAngle_64f_A26(angle), y, x);
  }
};

// The ratio, the sector's angle and pi each have two parts.
// Largest error: 0.808 ulp, at y = -0x1.86e78f739b214p-999, x = 0x1.fc87b7e8d5864p20; 1.379 ulp for results
// below 2^-1020, whose parts underflow.
struct Atan2_64f_A53 : Atan2_64f {
  static constexpr double kC[] = {-0x1.5555555555552p-2, 0x1.9999999998f43p-3,  -0x1.2492492441a21p-3,
                                  0x1.c71c719f99f96p-4,  -0x1.745d119677a4fp-4, 0x1.3b132b731e73ap-4,
                                  -0x1.1108d326c68edp-4, 0x1.e12f1edf7c393p-5,  -0x1.a9e755ca13d23p-5,
                                  0x1.6ad5558fe19c9p-5,  -0x1.04cd71f92185ep-5, 0x1.be4fbe6733718p-7};
  static constexpr double kPiLo = 0x1.1a64p-53;  // what the double nearest to pi lacks, to 15 bits

  static HiLo<F64x4> WithShortHead(HiLo<F64x4> v) {
    const auto head = SplitByMask(v.hi, kHeadMask);
    return {head.hi, v.lo + head.lo};
  }

  // 1/d for a positive d = 2^k * m: the processor's estimate of 1/m, with m cut to a float, times 2^-k.
  static F64x4 EstimateReciprocal(F64x4 d) {
    constexpr uint32_t kExponentField = HighWord(kInfinity<double>);
    const U32x4 fraction = (HighWord(d) << 3 | LowWord(d) >> 29) & Format<float>::kFractionMask;
    const F64x4 scale = FromWords(2 * HighWord(1.0) - (HighWord(d) & kExponentField));
    return Widen(ReciprocalEstimate(FromBits(fraction | Bits(1.0f)))) * scale;
  }

  // If e estimates 1/d and d * e = 1 + h, then 1/d = e + e * (-h + h^2 - ... + h^6).
  static HiLo<F64x4> Divide(HiLo<F64x4> n, HiLo<F64x4> d) {
    const F64x4 e = EstimateReciprocal(d.hi);
    const F64x4 h = (d.hi * e - 1.0) + d.lo * e;
    const F64x4 rest = (Horner(h, -1.0, 1.0, -1.0, 1.0, -1.0, 1.0) * h) * e;
    return {e * n.hi, (rest * n.hi + rest * n.lo) + e * n.lo};
  }

  // The angle of (|x|, |y|) is base + atan r.
  struct Angle {
    HiLo<F64x4> base, r;
  };

  static Angle Begin(F64x4 y, F64x4 x) {
    const auto [sector, numerator, denominator] = Reduce(y, x);
    return {{sector.hi, sector.lo}, Divide(WithShortHead(numerator), WithShortHead(denominator))};
  }

  static F64x4 Finish(const Angle& angle, F64x4 y, F64x4 x) {
    const auto [base, r] = angle;
    // With pi = piHi + kPiLo, pi - angle = piHi - (angle - kPiLo).
    const F64x4 lows = (r.lo + base.lo) - KeepIf(NegativeLanes(x), Splat<F64x4>(kPiLo));
    return InQuadrant(((AtanMinusIdentity(r.lo + r.hi, kC) + lows) + r.hi) + base.hi, y, x);
  }
};

// One long polynomial on the whole octant. The four even elements of a block share one division, and so do
// the four odd ones.
// Largest error: 4.930 ulp, at 0x1.44b7cac2a4b9p2 + 0x1.44b7caad2860ap2 i.
struct Arg_64fc_A50 {
  using Control = RoundToNearest;
  using Pack = std::array<Complex<F64x2>, 4>;
  static constexpr int kBlock = 8;

  static constexpr double kC[] = {
      0x1.0000000000000p0,   -0x1.5555555555544p-2, 0x1.99999999983a5p-3, -0x1.2492492439d2p-3,
      0x1.c71c71af6e0eap-4,  -0x1.745d1552c494fp-4, 0x1.3b1395a5f2e27p-4, -0x1.110ffb64df596p-4,
      0x1.e1d1b2d92fe4dp-5,  -0x1.aecc3d206c0fep-5, 0x1.847e55255f2a8p-5, -0x1.5e82c323dac77p-5,
      0x1.3789339b37893p-5,  -0x1.09d5ce4441758p-5, 0x1.a477637b489e4p-6, -0x1.27d6a3e012d8ap-6,
      0x1.62ba3681dfbbdp-7,  -0x1.5a415d6f36c3bp-8, 0x1.04efb91fb5959p-9, -0x1.1a6d1c4a099adp-11,
      0x1.8472e14e48a9cp-14, -0x1.fbf0a01116e8ep-18};

  // The product of four such magnitudes is a normal number, and so is its reciprocal.
  static Mask64x2 Ordinary(Complex<F64x2> z) {
    const auto within = [](F64x2 v) { return Greater(Abs(v), 0x1p-255) & Less(Abs(v), 0x1p255); };
    return within(z.re) & within(z.im);
  }

  static Octant<F64x2> OctantOf(Complex<F64x2> z) { return {z.im, z.re, Greater(Abs(z.im), Abs(z.re))}; }

  // 1/a = b * (c d) / (a b c d), and so on.
  static std::array<F64x2, 4> Reciprocals(F64x2 a, F64x2 b, F64x2 c, F64x2 d) {
    const F64x2 ofAll = 1.0 / ((a * b) * (c * d));
    const F64x2 ofAb = (c * d) * ofAll;
    const F64x2 ofCd = (a * b) * ofAll;
    return {ofAb * b, ofAb * a, ofCd * d, ofCd * c};
  }

  static F64x2 Phase(Complex<F64x2> z, F64x2 reciprocal) {
    const auto octant = OctantOf(z);
    return InQuadrant(AtanPolynomial(octant.numerator * reciprocal, kC) + octant.base, z.im, z.re);
  }

  static Mask64x2 InRange(const Pack& z) {
    return Ordinary(z[0]) & Ordinary(z[1]) & Ordinary(z[2]) & Ordinary(z[3]);
  }

  static auto Fast(const Pack& z) {
    const auto d = [&](size_t k) { return OctantOf(z[k]).denominator; };
    const auto reciprocals = Reciprocals(d(0), d(1), d(2), d(3));
    return Generate<std::array<F64x2, 4>, 4>([&](size_t k) { return Phase(z[k], reciprocals[k]); });
  }

  static double Elem(Complex<double> z) { return X87Angle(z.im, z.re); }

  static double TailElem(Complex<double> z) {
    const auto copies = Splat<Complex<F64x2>>(z);
    if (!All(Ordinary(copies))) return Elem(z);
    const F64x2 d = OctantOf(copies).denominator;
    return First(Phase(copies, Reciprocals(d, d, d, d)[0]));
  }
};

}  // namespace

QRODK_IMPLEMENT(Atan2_64f_A26, Atan2Loop<Atan2_64f_A26>);
QRODK_IMPLEMENT(Atan2_64f_A53, Atan2Loop<Atan2_64f_A53>);
QRODK_IMPLEMENT(Arg_64fc_A50, GatedBlocks<Arg_64fc_A50, Tail::kElem>);
QRODK_IMPLEMENT(Arg_64fc_A53, Atan2Loop<OfParts<Atan2_64f_A53>>);

}  // namespace qrodk
