// The square root of real numbers, as x * (1/sqrt(x)).
#include "explog/square_root.h"

namespace qrodk {
namespace {

// ---- Single precision ----

// A Variant has a Control and a Fast.
template <class Variant>
struct Sqrt_32f : Variant {
  static constexpr int kBlock = 8;

  static Mask32x4 InRange(F32x4 x) { return ZeroOrPositiveNormalLanes(x); }

  static Outcome<float> Elem(float x) {
    if (PositiveNormalLanes(x)) return Variant::Fast(x);
    if (IsPositiveSubnormal(x)) return Variant::Fast(LiftSubnormal(x)) / kRootOfLift<float>;
    return SpecialSqrt(x);
  }
};

// Largest error: 4157 ulp, at 0x1.df2ffep17.
struct Sqrt_32f_A11 {
  using Control = RoundToNearest;

  static auto Fast(auto x) { return x * InvSqrtEstimateOrZero(x); }
};

// Largest error: 3.270 ulp, at 0x1.f0214p-27.
struct Sqrt_32f_A21 {
  using Control = RoundToNearest;

  static auto Fast(auto x) { return NewtonSqrt(x); }
};

// A second step, sqrt(x) = g - (g^2 - x) * h, with g split so that the residual keeps its bits.
// Largest error: 0.963 ulp, at 0x1.079f58p-126.
struct Sqrt_32f_A24 {
  using Control = RoundToNearestWithSubnormals;

  static constexpr uint32_t kHeadMask = 0xFFFF0000;  // 8 bits, so that the square is exact

  template <class V>
  static V Fast(V x) {
    const auto [g, h] = CoupledSqrt(x, InvSqrtEstimateOrZero(x));
    const auto [hi, lo] = SplitByMask(g, kHeadMask);
    const V residual = ((hi * hi - x) + hi * lo) + lo * g;
    return g - residual * h;
  }
};

// ---- Double precision ----

// A Variant has an InRange, and an Over(x, z) that is x / sqrt(z).
template <class Variant>
struct Sqrt_64f : Variant {
  using Control = RoundToNearestWithSubnormals;
  using Pack = F64x4;
  static constexpr int kBlock = 8;

  static auto Fast(auto x) { return Variant::Over(x, x); }

  static Outcome<double> Elem(double x) {
    if (PositiveNormalLanes(x)) return Fast(x);
    if (IsPositiveSubnormal(x)) return Variant::Over(x, LiftSubnormal(x)) * kRootOfLift<double>;
    return SpecialSqrt(x);
  }
};

// Largest error: 363425 ulp, at 0x1.df2fd7daaaa68p1021.
struct Sqrt_64f_A26 {
  static Mask32x4 InRange(F64x4 x) { return PositiveNormalLanes(x); }
  static auto Over(auto x, auto z) { return RefineInvSqrt<2>(z, InvSqrtEstimate(z)).Value() * x; }
};

// Largest error: 1.927 ulp, at 0x1.fc5eafa200311p-1019.
struct Sqrt_64f_A50 {
  static Mask32x4 InRange(F64x4 x) { return ZeroOrPositiveNormalLanes(x); }
  static auto Over(auto x, auto z) { return RefineInvSqrt<4>(z, InvSqrtEstimateOrZero(z)).Value() * x; }
};

// Largest error: 0.746 ulp, at 0x0.00001c5017c3fp-1022.
struct Sqrt_64f_A53 {
  static Mask32x4 InRange(F64x4 x) { return ZeroOrPositiveNormalLanes(x); }
  static auto Over(auto x, auto z) {
    return SplitSqrt(x, SplitAtHighWord(x), RefineInvSqrt<5>(SplitAtHighWord(z), InvSqrtEstimateOrZero(z)));
  }
};

}  // namespace

QRODK_IMPLEMENT(Sqrt_32f_A11, GatedBlocks<Sqrt_32f<Sqrt_32f_A11>>);
QRODK_IMPLEMENT(Sqrt_32f_A21, GatedBlocks<Sqrt_32f<Sqrt_32f_A21>>);
QRODK_IMPLEMENT(Sqrt_32f_A24, GatedBlocks<Sqrt_32f<Sqrt_32f_A24>>);
QRODK_IMPLEMENT(Sqrt_64f_A26, GatedBlocks<Sqrt_64f<Sqrt_64f_A26>>);
QRODK_IMPLEMENT(Sqrt_64f_A50, GatedBlocks<Sqrt_64f<Sqrt_64f_A50>>);
QRODK_IMPLEMENT(Sqrt_64f_A53, GatedBlocks<Sqrt_64f<Sqrt_64f_A53>>);

}  // namespace qrodk
