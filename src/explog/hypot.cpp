// The hypotenuse, and the magnitude of complex numbers. Each precision has one kernel for all its accuracies.
//
// The squares of short heads of the two legs add up exactly. That sum and the small rest go into the root
// apart, so that the result is rounded only once at full size.
#include <algorithm>

#include "explog/square_root.h"
#include "numeric/x87.h"

namespace qrodk {
namespace {

template <class V>
struct Leg {
  V whole, hi, lo;
};

template <class V>
struct Legs {
  Leg<V> longer, shorter;
};

// |x| and |y| in order, with heads of one more bit than Binades. A leg that is more than that many binades
// below the other gets no head, because the sum of the squares would not be exact.
template <int Binades, class V>
Legs<V> SplitLegs(V x, V y) {
  using Word = typename Format<V>::Word;
  constexpr Word kHeadMask = ~(Format<V>::kFractionMask >> Binades);
  constexpr uint32_t kWidestGap = LeadingWord(FromBits(Word{Binades} << Format<V>::kFractionBits));

  // The operands are in opposite orders so that a NaN in either survives.
  const V longer = Max(Abs(x), Abs(y));
  const V shorter = Min(Abs(y), Abs(x));
  const auto close = WordBelow(LeadingWord(FromBits(Bits(longer) - Bits(shorter))), kWidestGap + 1);
  const V longerHi = KeepBits(longer, kHeadMask);
  const V shorterHi = KeepIf(close, KeepBits(shorter, kHeadMask));
  return {{longer, longerHi, longer - longerHi}, {shorter, shorterHi, shorter - shorterHi}};
}

// Largest error: 0.707 ulp, at (0x1.05f17ep-62, 0x1.26812ep-73); 1.190 ulp where x^2 + y^2 is barely normal.
struct Hypot_32f {
  using Pack = F32x4;
  static constexpr int kBlock = 8;

  template <class V>
  static HiLo<V> SumOfSquares(V x, V y) {
    const auto [a, b] = SplitLegs<4>(x, y);
    return {a.hi * a.hi + b.hi * b.hi, a.lo * (a.whole + a.hi) + b.lo * (b.whole + b.hi)};
  }

  // sqrt(s) = g - (g^2 - s) * h, with g split so that the residual keeps its bits.
  template <class V>
  static V Root(HiLo<V> s, V estimate) {
    constexpr uint32_t kHeadMask = 0xFFFFE000;  // 11 bits, so that the square is exact
    const auto [g, h] = CoupledSqrt(s.lo + s.hi, estimate);
    const auto [hi, lo] = SplitByMask(g, kHeadMask);
    const V residual = (((hi * hi - s.hi) + hi * lo) - s.lo) + lo * g;
    return g - residual * h;
  }

  static bool Moderate(float leg) { return AbsInRange(leg, 0x1.000002p-62f, 0x1p63f); }
  static float OfNan(float nan) { return Abs(nan + nan); }

  // The square of any float is a normal number in the x87 unit.
  static float OfExtremes(float x, float y) {
    const Extended a = x87::Load(x);
    const Extended b = x87::Load(y);
    return static_cast<float>(x87::Sqrt(a * a + b * b));
  }
};

// Largest error: 0.750 ulp, at subnormal results; 1.108 ulp where x^2 + y^2 is barely normal.
struct Hypot_64f {
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  template <class V>
  static HiLo<V> SumOfSquares(V x, V y) {
    const auto [a, b] = SplitLegs<6>(x, y);
    return {a.hi * a.hi + b.hi * b.hi, (a.lo * (a.whole + a.hi) + b.lo * b.whole) + b.lo * b.hi};
  }

  template <class V>
  static V Root(HiLo<V> s, V estimate) {
    const HiLo<V> root = RefineInvSqrt<5>(s, estimate).Times(s.lo + s.hi, s);
    return root.lo + root.hi;
  }

  static bool Moderate(double leg) { return AbsInRange(leg, 0x1.00001p-500, 0x1p511); }
  static double OfNan(double nan) { return nan + nan; }

  // hypot(x, y) = 2^n * hypot(x / 2^n, y / 2^n), where n is the exponent of the longer leg as far as 2^n and
  // 2^-n are both normal. The root is summed before it is scaled: its head alone may overflow.
  static double OfExtremes(double x, double y) {
    const double binade = KeepBits(Max(Abs(x), Abs(y)), Format<double>::kExponentMask);
    const double scale = std::clamp(binade, 0x1p-1022, 0x1p1022);
    const double inverse = 1 / scale;
    const HiLo<double> s = SumOfSquares(x * inverse, y * inverse);
    return Root(s, InvSqrtEstimate(s.lo + s.hi)) * scale;
  }
};

template <class Precision>
struct Hypot : Precision {
  using Control = RoundToNearestWithSubnormals;
  using T = LaneType<typename Precision::Pack>;

  // The compiler computes the sum once for the gate and for Begin.
  static Mask32x4 InRange(auto x, auto y) {
    const auto s = Precision::SumOfSquares(x, y);
    return PositiveNormalLanes(s.lo + s.hi);
  }

  template <class V>
  struct Begun {
    HiLo<V> sum;
    V estimate;
  };

  template <class V>
  static Begun<V> Begin(V x, V y) {
    const HiLo<V> s = Precision::SumOfSquares(x, y);
    return {s, InvSqrtEstimate(s.lo + s.hi)};
  }

  template <class V>
  static V Finish(const Begun<V>& begun, V /*x*/, V /*y*/) {
    return Precision::Root(begun.sum, begun.estimate);
  }

  static T Elem(T x, T y) {
    if (Precision::Moderate(x) && Precision::Moderate(y)) return BothPasses<Hypot>(x, y);
    if (IsInfinite(x) || IsInfinite(y)) return kInfinity<T>;
    if (IsNan(y)) return Precision::OfNan(y);
    if (IsNan(x)) return Precision::OfNan(x);
    if (IsZero(x)) return Abs(y);
    if (IsZero(y)) return Abs(x);
    return Precision::OfExtremes(x, y);
  }
};

}  // namespace

QRODK_IMPLEMENT(Hypot_32f, TwoPasses<Hypot<Hypot_32f>, Tail::kElem>);
QRODK_IMPLEMENT(Hypot_64f, TwoPasses<Hypot<Hypot_64f>, Tail::kElem>);
// |z| = hypot(im, re): of two NaNs, that of the real part is returned.
QRODK_IMPLEMENT(Abs_32fc, TwoPasses<OfParts<Hypot<Hypot_32f>>, Tail::kElem>);
QRODK_IMPLEMENT(Abs_64fc, TwoPasses<OfParts<Hypot<Hypot_64f>>, Tail::kElem>);

}  // namespace qrodk
