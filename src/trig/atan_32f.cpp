// The inverse tangent in single precision.
#include <numbers>

#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/atan.h"

namespace qrodk {
namespace {

// atan a = pi/2 + atan(-1/a) brings a >= 1 into [-1, 1]. 1/a is the processor's estimate e, as it is or after
// Newton's step e * (2 - a * e).
template <int NewtonSteps>
F32x4 FoldedAtan(F32x4 x, const auto& polynomial) {
  const F32x4 a = Abs(x);
  const Mask32x4 folded = GreaterEqual(a, 1.0f);
  // Cleared first, for the estimate of 1/0 is infinite.
  const F32x4 e = KeepIf(folded, ReciprocalEstimate(a));
  const F32x4 r = KeepIf(~folded, a) - (NewtonSteps == 0 ? e : e * (2.0f - a * e));
  return OrSign(AtanPolynomial(r, polynomial) + KeepIf(folded, Splat<F32x4>(std::numbers::pi_v<float> / 2)),
                SignBit(x));
}

// Largest error: 2935 ulp, at 0x1.31effep0.
struct Atan_32f_A11 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kC[] = {0x1.fffbc8p-1f, -0x1.5391eep-2f, 0x1.7a39a2p-3f, -0x1.747528p-4f,
                                 0x1.7db9a8p-6f};

  static F32x4 Fast(F32x4 x) { return FoldedAtan<0>(x, kC); }
};

// Largest error: 3.844 ulp, at -0x1.05be5ap0.
struct Atan_32f_A21 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kC[] = {1.0f,           -0x1.5554a6p-2f, 0x1.9972e8p-3f,
                                 -0x1.22e4p-3f,  0x1.b3da48p-4f,  -0x1.33603cp-4f,
                                 0x1.5dba9cp-5f, -0x1.0744b8p-6f, 0x1.758a6ep-9f};

  // Newton's step would multiply an infinity by zero.
  static Mask32x4 InRange(F32x4 x) { return NotEqual(Abs(x), kInfinity<float>); }
  static F32x4 Fast(F32x4 x) { return FoldedAtan<1>(x, kC); }
  static float Elem(float x) { return X87Angle(x, 1.0f); }
};

// Four sectors, about the slopes 0, 17/32, 1 and infinity, in which |r| <= 7/16.
// Largest error: 0.952 ulp, at 0x1.8c7706p0.
struct Atan_32f_A24 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  // (atan r - r) / r^3, in powers of r^2
  static constexpr float kC[] = {-0x1.555542p-2f, 0x1.998db8p-3f, -0x1.236ba4p-3f, 0x1.adaf34p-4f,
                                 -0x1.dc9c22p-5f};

  static F32x4 Fast(F32x4 x) {
    const F32x4 a = Abs(x);
    const auto above = [a](float border) { return Signed(Bits(a)) > Signed(Bits(border)); };
    const auto sector = FindAtanSector(AtanTable_32f_A24, above(0.4375f), above(0.72f), above(2.29f));
    const F32x4 r = sector.Ratio(a, Splat<F32x4>(1.0f));
    const F32x4 r2 = r * r;
    return OrSign(((r * (Horner(r2, kC) * r2) + sector.lo) + r) + sector.hi, SignBit(x));
  }
};

}  // namespace

QRODK_IMPLEMENT(Atan_32f_A11, Map<Atan_32f_A11>);
QRODK_IMPLEMENT(Atan_32f_A21, GatedBlocks<Atan_32f_A21, Tail::kSingly>);
QRODK_IMPLEMENT(Atan_32f_A24, Map<Atan_32f_A24>);

}  // namespace qrodk
