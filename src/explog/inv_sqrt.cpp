// The reciprocal square root.
#include "explog/square_root.h"

namespace qrodk {
namespace {

// For an x that is negative, zero or not finite. Under denormals-are-zero a subnormal counts as a zero.
template <class T>
Outcome<T> SpecialInvSqrt(T x) {
  if (IsNan(x)) return x + x;
  if (x == 0) return {CopySign(kInfinity<T>, x), qroStatusSingularityWarning};
  if (x < 0) return {kDefaultNan<T>, qroStatusDomainWarning};
  return T{0};
}

// A Variant has a Control, a Pack, a kBlock, and a From(x, y) that improves on the estimate y.
template <class Variant>
struct InvSqrt : Variant {
  using T = LaneType<typename Variant::Pack>;

  static auto InRange(auto x) { return PositiveNormalLanes(x); }
  static auto Begin(auto x) { return InvSqrtEstimate(x); }
  static auto Finish(auto y, auto x) { return Variant::From(x, y); }
  static auto Fast(auto x) { return BothPasses<InvSqrt>(x); }

  static Outcome<T> Elem(T x) {
    if (InRange(x)) return Fast(x);
    if (IsSubnormal(x) && x > 0) return Fast(LiftSubnormal(x)) * kRootOfLift<T>;
    return SpecialInvSqrt(x);
  }
};

// The processor's estimate y, as it is or after Newton's step y * (3 - x * y^2) / 2.
// Largest error: 2941 ulp without the step, at 0x1.10cffep22; 2.622 ulp with it, at 0x1.0570e6p-50.
template <int NewtonSteps>
struct EstimatedInvSqrt_32f {
  using Control = RoundToNearest;
  using Pack = F32x4;
  static constexpr int kBlock = 16;

  static auto From(auto x, auto y) { return NewtonSteps == 0 ? y : (y * -0.5f) * ((x * y) * y - 3.0f); }
};

// The series on a shortened estimate. Elem rounds better, so the block width and the tail show in results.
// Largest error: 0.979 ulp, at 0x1.1543acp-122.
struct InvSqrt_32f_A24 {
  using Control = RoundToNearestWithSubnormals;
  static constexpr int kBlock = 8;
  static constexpr qroStatus kPrevailingWarning = qroStatusDomainWarning;

  static constexpr uint32_t kSeedMask = 0xFFFF8000;  // 9 bits, so that the square is exact

  static Mask32x4 InRange(F32x4 x) { return PositiveNormalLanes(x); }
  static F32x4 Fast(F32x4 x) { return RefineInvSqrt<3>(x, KeepBits(InvSqrtEstimate(x), kSeedMask)).Value(); }

  // In double, where no float is subnormal.
  static Outcome<float> Elem(float x) {
    if (!IsFinite(x) || x <= 0) return SpecialInvSqrt(x);
    return Narrow(Sqrt(Widen(x)) / Widen(x));
  }
};

// Largest error: 0.983 ulp, at 0x1.00dd7e5968e4bp0.
struct InvSqrt_64f_A50 {
  using Control = RoundToNearestWithSubnormals;
  using Pack = F64x4;
  static constexpr int kBlock = 8;

  static auto From(auto x, auto y) { return RefineInvSqrt<4>(x, y).Value(); }
};

// Largest error: 0.500 ulp, at 0x1.ffffffff4547ep3.
struct InvSqrt_64f_A53 {
  using Control = RoundToNearestWithSubnormals;
  using Pack = F64x4;
  static constexpr int kBlock = 8;

  static auto From(auto x, auto y) { return RefineInvSqrt<5>(SplitAtHighWord(x), y).Value(); }
};

}  // namespace

QRODK_IMPLEMENT(InvSqrt_32f_A11, GatedBlocks<InvSqrt<EstimatedInvSqrt_32f<0>>>);
QRODK_IMPLEMENT(InvSqrt_32f_A21, GatedBlocks<InvSqrt<EstimatedInvSqrt_32f<1>>>);
QRODK_IMPLEMENT(InvSqrt_32f_A24, GatedBlocks<InvSqrt_32f_A24, Tail::kSingly>);
QRODK_IMPLEMENT(InvSqrt_64f_A50, TwoPasses<InvSqrt<InvSqrt_64f_A50>>);
QRODK_IMPLEMENT(InvSqrt_64f_A53, TwoPasses<InvSqrt<InvSqrt_64f_A53>>);

}  // namespace qrodk
