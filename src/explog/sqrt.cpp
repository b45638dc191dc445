// The square root of real numbers, as x * (1/sqrt(x)).
#include "explog/square_root.h"

namespace qrodk {
namespace {

// ---- Single precision ----

// A Variant has a Control, and a From(x, y) that is the root of x given the estimate y of 1/sqrt(x).
template <class Variant>
struct Sqrt_32f : Variant {
  static constexpr int kBlock = 8;

  static Mask32x4 InRange(F32x4 x) { return ZeroOrPositiveNormalLanes(x); }
  static auto Fast(auto x) { return Variant::From(x, FiniteInvSqrtEstimate(x)); }

  static Outcome<float> Elem(float x) {
    if (PositiveNormalLanes(x)) return Fast(x);
    if (IsPositiveSubnormal(x)) return Fast(LiftSubnormal(x)) / kRootOfLift<float>;
    return SpecialSqrt(x);
  }
};

// Largest error: 4157 ulp, at 0x1.df2ffep-11.
struct Sqrt_32f_A11 {
  using Control = RoundToNearest;

  static auto From(auto x, auto y) { return x * y; }
};

// Largest error: 3.270 ulp, at 0x1.f0214p-77.
struct Sqrt_32f_A21 {
  using Control = RoundToNearest;

  static auto From(auto x, auto y) { return NewtonSqrt(x, y); }
};

// A second step, sqrt(x) = g - (g^2 - x) * h, with g split so that the residual keeps its bits.
// Largest error: 0.963 ulp, at 0x1.079f58p-126.
struct Sqrt_32f_A24 {
  using Control = RoundToNearestWithSubnormals;

  static constexpr uint32_t kHeadMask = 0xFFFF0000;  // 8 bits, so that the square is exact

  template <class V>
  static V From(V x, V y) {
    const auto [g, h] = CoupledSqrt(x, y);
    const auto [hi, lo] = SplitByMask(g, kHeadMask);
    const V residual = ((hi * hi - x) + hi * lo) + lo * g;
    return g - residual * h;
  }
};

// ---- Double precision ----

// A Variant has an InRange, and an Over(x, z, y) that is x / sqrt(z) given the estimate y of 1/sqrt(z).
template <class Variant>
struct Sqrt_64f : Variant {
  using Control = RoundToNearestWithSubnormals;
  using Pack = F64x4;
  static constexpr int kBlock = 8;

  static auto Begin(auto x) { return FiniteInvSqrtEstimate(x); }
  static auto Finish(auto y, auto x) { return Variant::Over(x, x, y); }

  static Outcome<double> Elem(double x) {
    if (PositiveNormalLanes(x)) return BothPasses<Sqrt_64f>(x);
    if (!IsPositiveSubnormal(x)) return SpecialSqrt(x);
    const double lifted = LiftSubnormal(x);
    return Variant::Over(x, lifted, InvSqrtEstimate(lifted)) * kRootOfLift<double>;
  }
};

// Largest error: 363425 ulp, at 0x1.df2fd7daaaa68p1021.
struct Sqrt_64f_A26 {
  static Mask32x4 InRange(F64x4 x) { return PositiveNormalLanes(x); }
  static auto Over(auto x, auto z, auto y) { return RefineInvSqrt<2>(z, y).Value() * x; }
};

// Largest error: 1.927 ulp, at 0x1.fc5eafa200311p-1019.
struct Sqrt_64f_A50 {
  static Mask32x4 InRange(F64x4 x) { return ZeroOrPositiveNormalLanes(x); }
  static auto Over(auto x, auto z, auto y) { return RefineInvSqrt<4>(z, y).Value() * x; }
};

// Largest error: 0.746 ulp, at 0x0.00001c5017c3fp-1022.
struct Sqrt_64f_A53 {
  static Mask32x4 InRange(F64x4 x) { return ZeroOrPositiveNormalLanes(x); }
  static auto Over(auto x, auto z, auto y) {
    return SplitSqrt(x, SplitAtHighWord(x), RefineInvSqrt<5>(SplitAtHighWord(z), y));
  }
};

}  // namespace

QRODK_IMPLEMENT(Sqrt_32f_A11, GatedBlocks<ZerosApart<Sqrt_32f<Sqrt_32f_A11>>>);
QRODK_IMPLEMENT(Sqrt_32f_A21, GatedBlocks<ZerosApart<Sqrt_32f<Sqrt_32f_A21>>>);
QRODK_IMPLEMENT(Sqrt_32f_A24, GatedBlocks<ZerosApart<Sqrt_32f<Sqrt_32f_A24>>>);
QRODK_IMPLEMENT(Sqrt_64f_A26, TwoPasses<Sqrt_64f<Sqrt_64f_A26>>);
QRODK_IMPLEMENT(Sqrt_64f_A50, TwoPasses<ZerosApartInTwoPasses<Sqrt_64f<Sqrt_64f_A50>>>);
QRODK_IMPLEMENT(Sqrt_64f_A53, TwoPasses<ZerosApartInTwoPasses<Sqrt_64f<Sqrt_64f_A53>>>);

}  // namespace qrodk
