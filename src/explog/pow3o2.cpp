// The power 3/2. Results overflow and underflow without a warning.
//
// Elem keeps the sign of -0, and so do the formulas that cube a root. The other four give +0, so that their
// block widths and tails show in the results.
#include "explog/square_root.h"

namespace qrodk {
namespace {

// A Variant has a Pack, a kBlock, and a From(x, y) that is the power given the estimate y of 1/sqrt(x).
template <class Variant>
struct Pow3o2 : Variant {
  using Control = RoundToNearest;
  using T = LaneType<typename Variant::Pack>;

  static Mask32x4 InRange(auto x) { return ZeroOrPositiveNormalLanes(x); }
  static auto Begin(auto x) { return FiniteInvSqrtEstimate(x); }
  static auto Finish(auto y, auto x) { return Variant::From(x, y); }
  static auto Fast(auto x) { return BothPasses<Pow3o2>(x); }

  static Outcome<T> Elem(T x) {
    if (PositiveNormalLanes(x)) return Fast(x);
    if (IsPositiveSubnormal(x)) return RaiseUnderflow<T>();
    return SpecialSqrt(x);
  }
};

template <class V>
V Cube(V s) {
  return (s * s) * s;
}

// x^(3/2) = sqrt(x) * x. `parts` and y are short enough for the root's head to be exact.
template <int Degree, class V>
V RootTimesArgument(V x, HiLo<V> parts, V y) {
  return SplitSqrt(x, parts, RefineInvSqrt<Degree>(parts, y)) * x;
}

// x^(3/2) = m^2 * (1/sqrt(x)) * 4^n for x = m * 2^n, so that only the last product can overflow. The seed
// y and the head of m have so few bits that the leading term, y * m.hi^2, is exact.
template <int Degree, class V>
V SquareOverRoot(V x, V seed, typename Format<V>::Word headMask) {
  const auto [y, p] = RefineInvSqrt<Degree>(SplitByMask(x, headMask), seed);
  const V power = KeepBits(x, Format<V>::kExponentMask);
  const V m = Significand(x);
  const auto [hi, lo] = SplitByMask(m, headMask);
  const V rest = (((p * y) * m) * m + (y * m) * lo) + (lo * hi) * y;
  return ((rest + y * (hi * hi)) * power) * power;
}

// Largest error: 9.346 ulp, at 0x1.f02238p-27.
struct Pow3o2_32f_A11 {
  using Pack = F32x4;
  static constexpr int kBlock = 16;

  static auto From(auto x, auto y) { return Cube(NewtonSqrt(x, y)); }
};

// Largest error: 1.568 ulp, at 0x1.36125cp-75.
struct Pow3o2_32f_A21 {
  using Pack = F32x4;
  static constexpr int kBlock = 8;

  static constexpr uint32_t k9Bits = 0xFFFF8000;

  static auto From(auto x, auto y) {
    return RootTimesArgument<3>(x, SplitByMask(x, k9Bits), KeepBits(y, k9Bits));
  }
};

// Largest error: 0.874 ulp, at 0x1.f82cd6p-85.
struct Pow3o2_32f_A24 {
  using Pack = F32x4;
  static constexpr int kBlock = 8;

  static constexpr uint32_t k8Bits = 0xFFFF0000;

  static auto From(auto x, auto y) { return SquareOverRoot<3>(x, KeepBits(y, k8Bits), k8Bits); }
};

// Largest error: 6.283 ulp, at 0x1.fb1f7c7072869p5.
struct Pow3o2_64f_A26 {
  using Pack = F64x4;
  static constexpr int kBlock = 8;

  static auto From(auto x, auto y) { return Cube(RefineInvSqrt<4>(x, y).Value() * x); }
};

// Largest error: 1.290 ulp, at 0x1.965fe06c13fccp682.
struct Pow3o2_64f_A50 {
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static auto From(auto x, auto y) { return RootTimesArgument<5>(x, SplitAtHighWord(x), y); }
};

// Largest error: 0.750 ulp, at 0x1.225f5c0927ca1p-682.
struct Pow3o2_64f_A53 {
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static constexpr uint64_t k11Bits = 0xFFFFFC0000000000;

  static auto From(auto x, auto y) { return SquareOverRoot<5>(x, KeepBits(y, k11Bits), kHighWordMask); }
};

}  // namespace

QRODK_IMPLEMENT(Pow3o2_32f_A11, GatedBlocks<ZerosApart<Pow3o2<Pow3o2_32f_A11>>>);
QRODK_IMPLEMENT(Pow3o2_32f_A21, GatedBlocks<ZerosApart<Pow3o2<Pow3o2_32f_A21>>, Tail::kElem>);
QRODK_IMPLEMENT(Pow3o2_32f_A24, GatedBlocks<ZerosApart<Pow3o2<Pow3o2_32f_A24>>, Tail::kElem>);
QRODK_IMPLEMENT(Pow3o2_64f_A26, TwoPasses<ZerosApartInTwoPasses<Pow3o2<Pow3o2_64f_A26>>>);
QRODK_IMPLEMENT(Pow3o2_64f_A50, TwoPasses<ZerosApartInTwoPasses<Pow3o2<Pow3o2_64f_A50>>, Tail::kElem>);
QRODK_IMPLEMENT(Pow3o2_64f_A53, TwoPasses<ZerosApartInTwoPasses<Pow3o2<Pow3o2_64f_A53>>, Tail::kElem>);

}  // namespace qrodk
