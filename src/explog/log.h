// What the natural and the decimal logarithm share, in both precisions. Here "log" is either of them, and
// x = 2^k * m.
#pragma once

#include "explog/tables/log.h"
#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/logarithm.h"
#include "numeric/polynomial.h"
#include "numeric/x87.h"

namespace qrodk::logarithm {

qroStatus Warning(Scalar auto x) {
  if (IsZero(x)) return qroStatusSingularityWarning;
  return IsNegative(x) && !IsNan(x) ? qroStatusDomainWarning : qroStatusOk;
}

// Right for every argument, and under denormals-are-zero too, but slow.
template <class T>
Outcome<T> OnX87(Extended logOf2, T x) {
  return {static_cast<T>(x87::ScaledLog2(logOf2, x87::Load(x))), Warning(x)};
}

// The formulas take the positive normal numbers.
template <class T>
struct Kernel {
  using Control = RoundToNearest;
  using Pack = Vector<T, 4>;
  static constexpr int kBlock = 2 * kLanes<Vector<T>>;

  static auto InRange(auto x) { return PositiveNormalLanes(x); }
};

// log m = log c + log(1 + r), where c is the nearest point and r = (m - c) / c. The Variant has
//
//   kTable        1/c and log c
//   kLogOfE       the factor of r in log(1 + r)
//   kCurvature    the factors of r^2, r^3, ...
//   kLowParts     whether the low parts of the tabled logarithms are worth adding
//   X87LogOf2()
template <class T, class Variant>
struct ByNearestPoint : Kernel<T> {
  static constexpr size_t kSteps = std::size(Variant::kTable) - 1;
  static constexpr HiLo<T> kLogOf2 = {Variant::kTable[kSteps].hi, Variant::kTable[kSteps].lo};

  static auto Begin(auto x) { return NearestPoint(Variant::kTable, x); }

  template <class V>
  static V Finish(const auto& point, V x) {
    const LogRow<V> row = Gather(Variant::kTable, point);
    const V r = PastNearestPoint(Variant::kTable, x) * row.reciprocal;

    const HiLo<V> tabled = TabledPart(Exponent(x), kLogOf2, row);
    V small = Horner(r, Variant::kCurvature) * r * r;
    if constexpr (Variant::kLowParts) small = small + tabled.lo;
    return (small + r * Variant::kLogOfE) + tabled.hi;
  }

  static auto Fast(auto x) { return BothPasses<ByNearestPoint>(x); }

  static Outcome<T> Elem(T x) {
    if (Kernel<T>::InRange(x)) return Fast(x);
    return OnX87(Variant::X87LogOf2(), x);
  }
};

// log m = log(s/t) + log(1 + r/s), where t is about s/m and r = m * t - s. The scale s is about log e, so
// that r is most of the last term. As t has few bits, the head of m gives the head of r exactly, and only the
// last sum rounds at full size. The Variant has
//
//   kTable      t and log(s/t)
//   kScale      s
//   kLogOf2     in two parts
//   kHeadMask   the bits of m whose product with t is exact
//   Excess(r)   log(1 + r/s) - r
template <class Variant, class V>
HiLo<V> SplitLog(V x, V k) {
  const LogRow<V> row = NearestRow(Variant::kTable, x);
  const HiLo<V> m = SplitByMask(Significand(x), Variant::kHeadMask);
  const HiLo<V> r = {m.hi * row.reciprocal - Variant::kScale, m.lo * row.reciprocal};
  const HiLo<V> tabled = TabledPart(k, Variant::kLogOf2, row);

  // Next to 1, where the tabled part vanishes, r.lo may be most of the result and belongs with r.hi.
  const auto nearOne = [&] {
    if constexpr (requires { Variant::NearOne(x); }) {
      return Variant::NearOne(x);
    } else {
      return Equal(tabled.lo, LaneType<V>{0});
    }
  }();
  return {.hi = (tabled.hi + r.hi) + KeepIf(nearOne, r.lo),
          .lo = (Variant::Excess(r.hi + r.lo) + tabled.lo) + Select(nearOne, V{}, r.lo)};
}

// A kernel around SplitLog. The Variant has, besides,
//
//   kLowest            the least x / 2^k: its table has log 2 taken off the rows from 2 * kLowest on
//   kLogOfNormaliser   the logarithm of the power of two that makes every subnormal normal
template <class T, class Variant>
struct ByShortReciprocal : Kernel<T> {
  using Control = RoundToNearestWithSubnormals;

  static constexpr T kNormaliser = Format<T>::kFractionMask + 1;

  static auto Split(auto x) { return SplitLog<Variant>(x, Exponent(x, Variant::kLowest)); }

  static auto Fast(auto x) {
    const auto y = Split(x);
    return y.lo + y.hi;
  }

  static Outcome<T> Elem(T x) {
    if (Kernel<T>::InRange(x)) return Fast(x);
    if (IsNan(x)) {
      Opaque(Opaque(x) + x);  // a signalling NaN raises invalid, and is passed on as it is
      return x;
    }
    if (IsZero(x)) return {-kInfinity<T>, qroStatusSingularityWarning};
    if (IsNegative(x)) return {kDefaultNan<T>, qroStatusDomainWarning};
    if (IsInfinite(x)) return x;

    const HiLo<T> y = Split(x * kNormaliser);
    return (y.lo - Variant::kLogOfNormaliser) + y.hi;
  }
};

}  // namespace qrodk::logarithm
