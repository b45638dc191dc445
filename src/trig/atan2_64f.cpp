// The two-argument inverse tangent and the phase of a complex number in double precision. A block that holds
// anything but ordinary magnitudes goes to X87Angle, every element of it.
#include "frame/two_passes.h"
#include "numeric/atan2.h"

namespace qrodk {
namespace {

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
    const auto [sector, numerator, denominator] = ReduceToSector(y, x);
    return {sector.hi, sector.lo, numerator.hi / denominator.hi};
  }

  static F64x4 Finish(const SectorAngle<F64x4>& angle, F64x4 y, F64x4 x) {
    return InQuadrant(SumAngle_64f_A26(angle), y, x);
  }
};

// Largest error: 0.808 ulp, at y = -0x1.86e78f739b214p-999, x = 0x1.fc87b7e8d5864p20; 1.379 ulp for results
// below 2^-1020, whose parts underflow.
struct Atan2_64f_A53 : Atan2_64f, Angle_64f_A53 {
  static Angle Begin(F64x4 y, F64x4 x) { return FromTerms(ReduceToSector(y, x)); }
};

// One long polynomial on the whole octant. The four even elements of a block share one division, and so do
// the four odd ones.
// Largest error: 4.930 ulp, at 0x1.44b7cac2a4b9p2 + 0x1.44b7caad2860ap2 i.
struct Arg_64fc_A50 {
  using Control = RoundToNearest;
  using Pack = Four<Complex<F64x2>>;
  static constexpr int kBlock = 8;

  // The product of four such magnitudes is a normal number, and so is its reciprocal.
  static Mask64x2 Ordinary(Complex<F64x2> z) {
    const auto within = [](F64x2 v) { return Greater(Abs(v), 0x1p-255) & Less(Abs(v), 0x1p255); };
    return within(z.re) & within(z.im);
  }

  static F64x2 Phase(Complex<F64x2> z, F64x2 reciprocal) {
    const auto octant = OctantOfComplex(z);
    return InQuadrant(octant.Angle(octant.numerator * reciprocal, kOctantAtan_64f_A50), z.im, z.re);
  }

  static Mask64x2 InRange(const Pack& z) {
    return Ordinary(z[0]) & Ordinary(z[1]) & Ordinary(z[2]) & Ordinary(z[3]);
  }

  static auto Fast(const Pack& z) {
    const auto d = [&](size_t k) { return OctantOfComplex(z[k]).denominator; };
    const auto reciprocals = Reciprocals<F64x2>({d(0), d(1), d(2), d(3)});
    return Generate<Four<F64x2>, 4>([&](size_t k) { return Phase(z[k], reciprocals[k]); });
  }

  static double Elem(Complex<double> z) { return X87Angle(z.im, z.re); }

  static double TailElem(Complex<double> z) {
    const auto copies = Splat<Complex<F64x2>>(z);
    if (!All(Ordinary(copies))) return Elem(z);
    const F64x2 d = OctantOfComplex(copies).denominator;
    return First(Phase(copies, ReciprocalAsOfFour(d)));
  }
};

}  // namespace

QRODK_IMPLEMENT(Atan2_64f_A26, Atan2Loop<Atan2_64f_A26>);
QRODK_IMPLEMENT(Atan2_64f_A53, Atan2Loop<Atan2_64f_A53>);
QRODK_IMPLEMENT(Arg_64fc_A50, GatedBlocks<Arg_64fc_A50, Tail::kElem>);
QRODK_IMPLEMENT(Arg_64fc_A53, Atan2Loop<OfParts<Atan2_64f_A53>>);

}  // namespace qrodk
