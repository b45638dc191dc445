// e^x - 1. Both precisions compute in double, under the caller's rounding and flush settings.
#include <numbers>

#include "explog/tables/expm1.h"
#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "numeric/gather.h"
#include "numeric/x87.h"

namespace qrodk {
namespace {

constexpr double kSeriesBound = 0x1p-8;  // below it the series needs no reduction

// e^r - 1 - r for |r| < 2^-8
template <class V>
V SeriesTail(V r) {
  constexpr double kC3 = 0x1.5555555555405p-3, kC4 = 0x1.555555555541dp-5;
  constexpr double kC5 = 0x1.111116887cd7cp-7, kC6 = 0x1.6c16c87372663p-10;

  const V r2 = r * r;
  return ((kC6 * r2 + kC4) * r2 + (kC5 * r2 + kC3) * r) * r2 + 0.5 * r2;
}

// e^x = 2^k * (hi + lo)
template <class V>
struct SplitExp {
  V hi, lo;
  BitsType<V> k;

  // For a k within the normal range.
  HiLo<V> Scaled() const { return {hi * PowerOfTwo(k), lo * PowerOfTwo(k)}; }
  // v * 2^k for any k, in two factors of which the first is exact.
  V Scale(V v) const { return v * PowerOfTwo(k >> 1) * PowerOfTwo(k - (k >> 1)); }
};

// x = (k + j/128) * ln 2 + r with -64 <= j < 64.
template <class V>
struct Reduced {
  BitsType<V> k, row;  // the row is j + 64
  HiLo<V> r;
};

template <class V>
Reduced<V> Reduce(V x) {
  constexpr double kStepHi = 0x1.62e42p-8;  // 20 bits, so that n * kStepHi is exact
  constexpr double kStepLo = 0x1.fdf473de6af28p-29;

  const auto n = RoundByShifter(x * (128 * std::numbers::log2e));
  const V rough = x - n.value * kStepHi;
  const V r = rough - n.value * kStepLo;
  const auto centred = n.bits + 64;
  return {.k = centred >> 7, .row = centred & 127, .r = {r, (rough - r) - n.value * kStepLo}};
}

// The heads of 2^(j/128) and of e^r = u + q have 32 and 21 bits, so their product is exact, and nothing is
// lost when 1 is taken from it.
template <class V>
SplitExp<V> Exponential(const Reduced<V>& x) {
  constexpr double kSplitter = 0x1p32;  // its last place is 2^-20

  const auto [r, rLo] = x.r;
  const V u = ((kSplitter + 1.0) + r) - kSplitter;
  const V q = (rLo + (r - (u - 1.0))) + SeriesTail(r + rLo);

  const auto power = Gather(Expm1Table, x.row);
  return {.hi = power.hi * u, .lo = power.hi * q + power.lo * (u + q), .k = x.k};
}

// (hi - 1) + lo, with the rounding error of the difference put back.
template <class V>
V CompensatedMinusOne(HiLo<V> e) {
  const V difference = e.hi - 1.0;
  const V excess = (1.0 + difference) - e.hi;
  return difference + (e.lo - excess);
}

// hi + (lo - 1), whose first sum rounds at the size of 1: good unless the result is much smaller.
template <class V>
V PlainMinusOne(SplitExp<V> e) {
  return (e.Scale(e.lo) - 1.0) + e.Scale(e.hi);
}

// Largest error: 1.000 ulp, at 0x1.2772eb9064c01p5.
struct Expm1_64f_A53 {
  using Control = CallersControl;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static constexpr double kLinearBound = 0x1p-57;  // below it x^2/2 is negligible
  // 36.44 to 36.85: around e^|x| = 2^53, where the smaller of e^x and 1 is about the last place of the other
  static constexpr double kLastPlaceFrom = 0x1.2388ep5, kLastPlaceTo = 0x1.26cf2p5;
  static constexpr double kExpBound = 0x1.419edp5;              // 40.20: from here on, -1 is negligible
  static constexpr double kMinusOneBound = -0x1.5a92dp6;        // -86.64: from here down, e^x is negligible
  static constexpr double kOverflowBound = 0x1.62e42fefa39fp9;  // 709.78

  static auto InRange(auto x) { return AbsInRange(x, kSeriesBound, kLastPlaceFrom); }
  static auto Begin(auto x) { return Reduce(x); }
  static auto Finish(const auto& reduced, auto /*x*/) {
    return CompensatedMinusOne(Exponential(reduced).Scaled());
  }
  static auto Fast(auto x) { return BothPasses<Expm1_64f_A53>(x); }

  static Outcome<double> Elem(double x) {
    if (InRange(x)) return Fast(x);
    if (AbsBelow(x, kLinearBound)) return IsZero(x) ? x : x + RaiseUnderflow<double>();
    if (AbsBelow(x, kSeriesBound)) return SeriesTail(x) + x;
    if (AbsBelow(x, kLastPlaceTo)) return PlainMinusOne(Exponential(Reduce(x)));
    if (!IsFinite(x)) return IsInfinite(x) && IsNegative(x) ? -1.0 : x + x;
    if (x <= kMinusOneBound) return Opaque(-1.0) + kSmallestNormal<double>;  // inexact
    if (x >= kOverflowBound) return {RaiseOverflow<double>(), qroStatusOverflowWarning};

    const SplitExp<double> e = Exponential(Reduce(x));
    return x < kExpBound ? CompensatedMinusOne(e.Scaled()) : e.Scale(e.lo + e.hi);
  }
};

// Largest error: 2.000 ulp, at -0x1.1dd08e69dd99p-1.
struct Expm1_64f_A50 {
  using Control = CallersControl;
  using Fallback = Expm1_64f_A53;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static constexpr double kPlainFrom = 0x1.33333p-2;  // 0.3: from this |x| on the result is at least 1/4
  static constexpr double kPlainTo = 0x1.62e42p9;     // 709.78: just short of overflow

  static auto InRange(auto x) { return AbsInRange(x, kPlainFrom, kPlainTo); }
  static auto Begin(auto x) { return Reduce(x); }
  static auto Finish(const auto& reduced, auto /*x*/) { return PlainMinusOne(Exponential(reduced)); }
  static Outcome<double> Elem(double x) { return Expm1_64f_A53::Elem(x); }
};

// Largest error: 0.500 ulp, at 0x1.4a9cf4p-11.
struct Expm1_32f {
  using Control = CallersControl;
  static constexpr int kBlock = 8;

  static constexpr float kOverflowBound = 0x1.62e43p6f;  // 88.72284: from here on e^x is beyond any float

  static Mask32x4 InRange(F32x4 x) { return AbsInRange(x, static_cast<float>(kSeriesBound), kOverflowBound); }
  static auto Begin(F32x4 x) { return Reduce(Widen(x)); }
  static F32x4 Finish(const auto& reduced, F32x4 x) { return Narrow(Expm1_64f_A53::Finish(reduced, x)); }

  // The x87 unit narrows in its own rounding mode, and never flushes a subnormal.
  static Outcome<float> Elem(float x) {
    const auto result = static_cast<float>(x87::Load(Expm1_64f_A53::Elem(Widen(x)).value));
    return {result, IsFinite(x) && x >= kOverflowBound ? qroStatusOverflowWarning : qroStatusOk};
  }
};

}  // namespace

QRODK_IMPLEMENT(Expm1_32f, TwoPasses<Expm1_32f>);
QRODK_IMPLEMENT(Expm1_64f_A50, TwoPasses<Expm1_64f_A50>);
QRODK_IMPLEMENT(Expm1_64f_A53, TwoPasses<Expm1_64f_A53>);

}  // namespace qrodk
