// The two-argument inverse tangent and the phase of a complex number in single precision. A block that holds
// anything but ordinary magnitudes goes to X87Angle, every element of it.
#include "frame/two_passes.h"
#include "numeric/atan2.h"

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

Octant<F32x4> OctantOf(F32x4 y, F32x4 x) { return {y, x, LessEqual(Abs(x), Abs(y))}; }

// Largest error: 3773 ulp, at y = -0x1.ec8e38p-89, x = 0x1.ec9482p20.
struct Atan2_32f_A11 {
  using Control = RoundToNearest;

  static Mask32x4 InRange(F32x4 y, F32x4 x) { return BothInRange(y, x, kAboveLowerBound, kUpperBound); }
  static bool InRangeAlone(float y, float x) { return BothInRange(y, x, kAboveLowerBound, kUpperBound); }

  static F32x4 Fast(F32x4 y, F32x4 x) { return InQuadrant(OctantAngle_32f_A11(OctantOf(y, x)), y, x); }
};

// A true division takes any finite operands but zeros, and the product of eight of them shows whether one is
// anything else. It is formed in the x87 unit's wide range, and must then fit a float.
// Largest error: 3.361 ulp, at y = -0x1.e1792ap-4, x = 0x1.e0ec7p-4.
struct Atan2_32f_A21 {
  using Control = RoundToNearestWithSubnormals;  // two subnormals can pass the gate, and must not make 0/0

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

  static F32x4 Fast(F32x4 y, F32x4 x) { return InQuadrant(OctantAngle_32f_A21(OctantOf(y, x)), y, x); }
};

// Largest error: 1.000 ulp, at y = 0x1.1cb3d6p-106, x = 0x1.3bced6p20, where the result is subnormal.
struct Atan2_32f_A24 : Angle_32f_A24 {
  using Control = RoundToNearestWithSubnormals;  // the numerator of small arguments is subnormal

  static Mask32x4 InRange(F32x4 y, F32x4 x) { return BothInRange(y, x, kAboveLowerBound, kUpperBound); }
  static bool InRangeAlone(float y, float x) { return BothInRange(y, x, kLowerBound, kUpperBound); }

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
