// The two-argument inverse tangent and the phase of a complex number in single precision.
#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "trig/atan2.h"

namespace qrodk {
namespace {

// A Variant has the formula, the gate of a block, and that of an element after the last whole block.
template <class Variant>
struct Atan2_32f : Variant {
  using Pack = F32x4;
  static constexpr int kBlock = 8;

  static float Elem(float y, float x) { return X87Angle(y, x); }
  static float TailElem(float y, float x) {
    return Variant::InRangeAlone(y, x) ? First(Variant::Fast(Splat<F32x4>(y), Splat<F32x4>(x))) : Elem(y, x);
  }
};

// Between these magnitudes the denominator of a ratio, and the estimate of its reciprocal, are normal
// numbers.
constexpr float kLowerBound = 0x1p-125f;
constexpr float kAboveLowerBound = 0x1.000002p-125f;
constexpr float kUpperBound = 0x1p123f;

auto BothInRange(auto y, auto x, float lower, float upper) {
  const auto yInRange = AbsInRange(y, lower, upper);
  const auto xInRange = AbsInRange(x, lower, upper);
  return yInRange & xInRange;
}

F32x4 OctantAngle(F32x4 y, F32x4 x, const auto& polynomial, auto divide) {
  const Octant<F32x4> octant(y, x, LessEqual(Abs(x), Abs(y)));
  const F32x4 r = divide(octant.numerator, octant.denominator);
  return InQuadrant(AtanPolynomial(r, polynomial) + octant.base, y, x);
}

// The ratio comes from the processor's estimate e of 1/d and Newton's step e * (2 - d * e).
// Largest error: 3773 ulp, at y = -0x1.ec8e38p-89, x = 0x1.ec9482p20.
struct Atan2_32f_A11 {
  using Control = RoundToNearest;

  static constexpr float kC[] = {0x1.ffe28ap-1f, -0x1.4d5146p-2f, 0x1.3c9036p-3f, -0x1.64904p-5f};

  static Mask32x4 InRange(F32x4 y, F32x4 x) { return BothInRange(y, x, kAboveLowerBound, kUpperBound); }
  static bool InRangeAlone(float y, float x) { return BothInRange(y, x, kAboveLowerBound, kUpperBound); }

  static F32x4 Fast(F32x4 y, F32x4 x) {
    return OctantAngle(y, x, kC, [](F32x4 n, F32x4 d) {
      const F32x4 e = ReciprocalEstimate(d);
      return n * (e * (2.0f - d * e));
    });
  }
};

// A true division takes any finite operands but zeros, and the product of eight of them shows whether one is
// anything else. It is formed in the x87 unit's wide range, and must then fit a float.
// Largest error: 3.361 ulp, at y = -0x1.e1792ap-4, x = 0x1.e0ec7p-4.
struct Atan2_32f_A21 {
  using Control = RoundToNearestWithSubnormals;  // two subnormals can pass the gate, and must not make 0/0

  static constexpr float kC[] = {1.0f,           -0x1.555492p-2f, 0x1.996f3ep-3f,
                                 -0x1.22c3fp-3f, 0x1.b2c8e8p-4f,  -0x1.30ec52p-4f,
                                 0x1.578708p-5f, -0x1.fe4c62p-7f, 0x1.64598p-9f};

  static bool Fits(Extended product) {
    const auto narrowed = static_cast<float>(product);
    return IsFinite(narrowed) && !IsZero(narrowed);
  }

  [[gnu::noinline]] static bool ProductFits(F32x4 y, F32x4 x) {
    Extended product = 1;
    for (const float factor : {x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3]}) product *= x87::Load(factor);
    return Fits(product);
  }

  // Eight factors between 2^-18 and 2^15 are sure to fit.
  static bool InRange(F32x4 y, F32x4 x) {
    return All(BothInRange(y, x, 0x1p-18f, 0x1p15f)) || ProductFits(y, x);
  }

  static bool InRangeAlone(float y, float x) {
    const Extended product = x87::Load(x) * x87::Load(y);
    const Extended square = product * product;
    return Fits(square * square);
  }

  static F32x4 Fast(F32x4 y, F32x4 x) {
    return OctantAngle(y, x, kC, [](F32x4 n, F32x4 d) { return n / d; });
  }
};

// Five sectors, about the slopes 0, 1/2, 1, 2 and infinity, in which |r| <= 3/8. The ratio, the sector's
// angle and pi each have two parts.
// Largest error: 1.000 ulp, at y = 0x1.1cb3d6p-106, x = 0x1.3bced6p20, where the result is subnormal.
struct Atan2_32f_A24 {
  using Control = RoundToNearestWithSubnormals;  // the numerator of small arguments is subnormal

  static constexpr float kC[] = {-0x1.5554d8p-2f, 0x1.995476p-3f, -0x1.1e9c9cp-3f, 0x1.5c2652p-4f};
  static constexpr float kPiHi = 0x1.921fcp1f;
  static constexpr float kPiLo = -0x1.5777a6p-20f;

  static Mask32x4 InRange(F32x4 y, F32x4 x) { return BothInRange(y, x, kAboveLowerBound, kUpperBound); }
  static bool InRangeAlone(float y, float x) { return BothInRange(y, x, kLowerBound, kUpperBound); }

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

  static F32x4 Fast(F32x4 y, F32x4 x) { return Finish(Begin(y, x), y, x); }
};

}  // namespace

QRODK_IMPLEMENT(Atan2_32f_A11, GatedBlocks<Atan2_32f<Atan2_32f_A11>, Tail::kSingly>);
QRODK_IMPLEMENT(Atan2_32f_A21, GatedBlocks<Atan2_32f<Atan2_32f_A21>, Tail::kElem>);
QRODK_IMPLEMENT(Atan2_32f_A24, TwoPasses<Atan2_32f<Atan2_32f_A24>, Tail::kSingly>);
QRODK_IMPLEMENT(Arg_32fc_A11, GatedBlocks<OfParts<Atan2_32f<Atan2_32f_A11>>, Tail::kSingly>);
QRODK_IMPLEMENT(Arg_32fc_A21, GatedBlocks<OfParts<Atan2_32f<Atan2_32f_A21>>, Tail::kElem>);
QRODK_IMPLEMENT(Arg_32fc_A24, TwoPasses<OfParts<Atan2_32f<Atan2_32f_A24>>, Tail::kSingly>);

}  // namespace qrodk
