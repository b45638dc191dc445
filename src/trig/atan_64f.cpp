// The inverse tangent in double precision.
#include "frame/two_passes.h"
#include "numeric/atan.h"

namespace qrodk {
namespace {

// One division gives the ratio of |x| in its sector, and Sum adds the angle up.
template <auto Sum>
struct Atan_64f {
  using Control = RoundToNearest;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static SectorAngle<F64x4> Begin(F64x4 x) {
    const auto one = Splat<F64x4>(1.0);
    const auto sector = FindAtanSector(Abs(x), one);
    return {sector.hi, sector.lo, sector.Ratio(Abs(x), one)};
  }

  static F64x4 Finish(const SectorAngle<F64x4>& angle, F64x4 x) { return OrSign(Sum(angle), SignBit(x)); }
};

F64x4 SumAngle_64f_A53(const SectorAngle<F64x4>& angle) {
  constexpr double kC[] = {-0x1.5555555555509p-2, 0x1.999999998e492p-3, -0x1.2492491fdfc9cp-3,
                           0x1.c71c6fd40e52p-4,   -0x1.745cdae90549p-4, 0x1.3b0f1459b9fd4p-4,
                           -0x1.10d58403897ap-4,  0x1.ddd7216b6a1b8p-5, -0x1.9785816ac714dp-5,
                           0x1.2ad8f0c29b3cbp-5,  -0x1.0a0140b247b6ep-6};
  return ((AtanMinusIdentity(angle.r, kC) + angle.lo) + angle.r) + angle.hi;
}

// Largest error: 9650185 ulp, at -0x1.bc5af2495bc8p-3.
using Atan_64f_A26 = Atan_64f<SumAngle_64f_A26>;
// Largest error: 0.841 ulp, at 0x1.5fffffbca61f6p-1.
using Atan_64f_A53 = Atan_64f<SumAngle_64f_A53>;

}  // namespace

QRODK_IMPLEMENT(Atan_64f_A26, TwoPasses<Atan_64f_A26>);
QRODK_IMPLEMENT(Atan_64f_A53, TwoPasses<Atan_64f_A53>);

}  // namespace qrodk
