// ln(1 + x). Both precisions compute in double, and each serves its three accuracies alike.
#include "explog/log.h"
#include "numeric/reciprocal.h"

namespace qrodk {
namespace {

using logarithm::Exponent, logarithm::TabledPart;
using logarithm::midpoint::kCurvature, logarithm::midpoint::kLn2, logarithm::midpoint::RowOf;

constexpr double kSeriesBound = 0x1.24p-4;  // below this |x| the table is not used
constexpr double kHugeBound = 0x1p55;       // from here on the 1 does not count

// ---- Away from zero: by table ----

// (1 + x) * t / 2^k = 1 + r, where t is a short reciprocal from the table, so that
// ln(1 + x) = (k * ln 2 - ln t) + ln(1 + r).
template <class V>
struct Reduced {
  V k;
  LogRow<V> row;
  HiLo<V> r;
};

// The rounded 1 + x only picks k and t; r comes from x itself.
template <class V>
Reduced<V> Reduce(V x) {
  constexpr double kShifter = 0x1p32;  // rounds to a multiple of 2^-20, which adds to the tabled part exactly

  const V sum = 1.0 + x;
  const LogRow<V> row = RowOf(sum);
  const V inversePower = InverseOfBinade(sum);
  const V factor = row.reciprocal * inversePower;

  const HiLo<V> parts = SplitAtHighWord(x);
  const V head = parts.hi * factor + (factor - 1.0);
  const V tail = parts.lo * factor;
  const V hi = RoundByShifter(head + tail, kShifter).value;
  return {Exponent(sum), row, {hi, tail + (head - hi)}};
}

Reduced<double> ReduceHuge(double x) {
  const LogRow<double> row = RowOf(x);
  const HiLo<double> m = SplitAtHighWord(Significand(x));
  return {Exponent(x), row, {m.hi * row.reciprocal - 1.0, m.lo * row.reciprocal}};
}

// ln(1 + x) = tabled + ln(1 + r)
struct Terms {
  HiLo<F64x4> tabled, r;
};

Terms TermsOf(const Reduced<F64x4>& x) { return {TabledPart(x.k, kLn2, x.row), x.r}; }

// For results above 1, which leave the small terms free to be summed side by side.
F64x4 CombineLarge(const Terms& x) {
  const F64x4 r = x.r.hi + x.r.lo;
  const F64x4 r2 = r * r;
  const F64x4 excess = Horner<0, 2>(r2, kCurvature) * r2 + Horner<1, 2>(r2, kCurvature) * r * r2;
  return (x.r.hi + x.tabled.hi) + ((x.r.lo + excess) + x.tabled.lo);
}

template <class V>
V Combine(const Reduced<V>& x) {
  const V r = x.r.hi + x.r.lo;
  const V r2 = r * r;
  const V excess = Polynomial(r, r2, kCurvature) * r2;
  return (x.r.hi + (x.k * kLn2.hi + x.row.hi)) + (((excess + x.r.lo) + x.k * kLn2.lo) + x.row.lo);
}

// ---- Near zero: by series ----

// x - x^2/2 + ... to the fifth power.
double ShortSeries(double x) {
  constexpr double kC[] = {-0.5, 0x1.5555555555555p-2, -0x1.0000003555556p-2, 0x1.99999a199b4b4p-3};
  const double x2 = x * x;
  return Series(x, x2, kC) * x + x;
}

// To the tenth power, with the head of x^2/2 taken off the head of x exactly.
double MiddleSeries(double x) {
  // From x^3 on.
  constexpr double kC[] = {0x1.5555555555555p-2,  -0x1.ffffffffffffcp-3, 0x1.99999999a2b21p-3,
                           -0x1.5555555566ad6p-3, 0x1.2492478d1d116p-3,  -0x1.fffffb94b8a57p-4,
                           0x1.c756a566ce20dp-4,  -0x1.99d9a03a0403ep-4};
  const double x2 = x * x;
  const double higher = Series(x, x2, kC) * x2;

  const auto [hi, lo] = SplitAtHighWord(x);
  const HiLo<double> hiSquared = SplitAtHighWord(hi * hi);
  const double squareLo = (x + hi) * lo + hiSquared.lo;
  return (hi - 0.5 * hiSquared.hi) + ((lo + higher) - 0.5 * squareLo);
}

// x rounded to about 21 bits.
double RoundedHead(double x) { return (0x1p32 + 1) * x - 0x1p32 * x; }

// To the fourteenth power, as x + x^2 * q with x^2 and q = -1/2 + x/3 - ... each in two parts.
double LongSeries(double x) {
  constexpr double kThirdHi = 0x1.55555p-2;
  // Of q from x on, less kThirdHi.
  constexpr double kC[] = {0x1.5555555453a31p-24, -0x1.ffffffffffffep-3, 0x1.9999999999fc9p-3,
                           -0x1.55555555565f1p-3, 0x1.24924922ca0f5p-3,  -0x1.fffffff91931ep-4,
                           0x1.c71c7998fe202p-4,  -0x1.9999a57df52ccp-4, 0x1.74544a220006fp-4,
                           -0x1.554a46fbcec87p-4, 0x1.3ffb2ac7a39a4p-4,  -0x1.29d524f0060ep-4};
  const double x2 = x * x;
  const double hi = RoundedHead(x);
  const double lo = x - hi;

  const double qLeading = kThirdHi * hi - 0.5;
  const double qRest = kThirdHi * lo + Series(x, x2, kC);
  const double qHi = RoundedHead(qLeading + qRest);
  const double qLo = (qLeading - qHi) + qRest;

  const double cross = (x + hi) * lo;
  const double squareHi = RoundedHead(hi * hi + cross);
  const double squareLo = (hi * hi - squareHi) + cross;
  return (squareHi + squareLo) * qHi + (hi + (lo + qLo * x2));
}

// ---- The kernels ----

// What Elem does by table, on a whole block.
struct ByTable_64f {
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  template <class V>
  static Mask32x4 InRange(V x) {
    using T = LaneType<V>;
    return PositiveInRange(x, T{kSeriesBound}, T{kHugeBound}) | PositiveInRange(-x, T{kSeriesBound}, T{1});
  }
  static F64x4 Fast(F64x4 x) { return Combine(Reduce(x)); }
};

float NarrowOnX87(double x) { return static_cast<float>(x87::Load(x)); }

struct ByTable_32f {
  static constexpr int kBlock = 8;

  static Mask32x4 InRange(F32x4 x) { return ByTable_64f::InRange(x); }
  static F32x4 Fast(F32x4 x) {
    const auto [front, back] = ByTable_64f::Fast(Widen(x));
    return F32x4{NarrowOnX87(front[0]), NarrowOnX87(front[1]), NarrowOnX87(back[0]), NarrowOnX87(back[1])};
  }
};

// Largest error: 1.502 ulp, at 0x1.00ed3150fed2dp-6, whose result lies a binade below it. Outside the range
// of LongSeries: 0.516 ulp, at 0x1.ce0418b85ba03p44.
struct Log1p_64f {
  using Control = CallersControl;
  using Fallback = ByTable_64f;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static Mask32x4 InRange(F64x4 x) { return PositiveInRange(x, 2.0, kHugeBound); }
  static Terms Begin(F64x4 x) { return TermsOf(Reduce(x)); }
  static F64x4 Finish(const Terms& terms, F64x4 /*x*/) { return CombineLarge(terms); }

  static Outcome<double> Elem(double x) {
    if (IsNan(x)) return x + x;
    if (x == -1.0) return {-kInfinity<double>, qroStatusSingularityWarning};
    if (x < -1.0) return {kDefaultNan<double>, qroStatusDomainWarning};
    if (!AbsBelow(x, kHugeBound)) return IsInfinite(x) ? x : Combine(ReduceHuge(x));
    if (!AbsBelow(x, kSeriesBound)) return Combine(Reduce(x));
    if (!AbsBelow(x, 0x1p-6)) return LongSeries(x);
    if (!AbsBelow(x, 0x1p-13)) return MiddleSeries(x);
    if (!AbsBelow(x, 0x1p-57)) return ShortSeries(x);
    return IsZero(x) ? x : x - RaiseUnderflow<double>();
  }
};

// Largest error: 0.500 ulp, at 0x1.0f1fd6p3.
struct Log1p_32f {
  // The x87 unit narrows single elements, to nearest whatever the caller's mode.
  using Control = X87Control<0x0F00, 0x0200>;
  using Fallback = ByTable_32f;
  static constexpr int kBlock = 8;

  static Mask32x4 InRange(F32x4 x) { return PositiveInRange(x, 2.0f, kHugeBound); }
  static Terms Begin(F32x4 x) { return TermsOf(Reduce(Widen(x))); }
  static F32x4 Finish(const Terms& terms, F32x4 /*x*/) { return Narrow(CombineLarge(terms)); }

  static Outcome<float> Elem(float x) {
    const Outcome<double> wide = Log1p_64f::Elem(Widen(x));
    return {NarrowOnX87(wide.value), wide.warning};
  }
};

}  // namespace

QRODK_IMPLEMENT(Log1p_32f, TwoPasses<Log1p_32f>);
QRODK_IMPLEMENT(Log1p_64f, TwoPasses<Log1p_64f>);

}  // namespace qrodk
