// The exponential in double precision.
#include "explog/tables/exp_64f.h"
#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/gather.h"
#include "numeric/polynomial.h"
#include "numeric/tables/powers_of_two.h"

namespace qrodk {
namespace {

constexpr double kFastBound = 0x1.6232bp9;                // 708.3960: e^x is normal up to this |x|
constexpr double kOverflowBound = 0x1.62e42fefa39fp9;     // 709.7827: from here on e^x is beyond any double
constexpr double kSubnormalBound = -0x1.6232bdd7abcd3p9;  // -708.3964: from here down e^x is subnormal
constexpr double kZeroBound = -0x1.74910d52d3052p9;       // -745.1332: from here down it rounds to 0

// x = (m + j/N) * ln 2 + r, so that e^x = 2^m * 2^(j/N) * e^r with |r| <= ln 2 / 2N.
template <class V>
struct Reduced {
  BitsType<V> m, j;
  V r;
};

// With N = 2^IndexBits. The step ln 2 / N is given as one part or as two.
template <int IndexBits, class V>
Reduced<V> Reduce(V x, auto... step) {
  constexpr double kInvLn2 = 0x1.71547652b82fep0;
  constexpr int kN = 1 << IndexBits;

  const auto k = RoundByShifter(x * (kN * kInvLn2));
  return {.m = k.bits >> IndexBits, .j = k.bits & (kN - 1), .r = (x - ... - (k.value * step))};
}

// A Variant splits x into a Reduced, and puts the result together from one.
template <class Variant>
struct Exp_64f {
  using Control = typename Variant::Control;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static auto InRange(Pack x) { return AbsBelow(x, kFastBound); }
  static Pack Fast(Pack x) { return Variant::Combine(Variant::Split(x)); }

  static Outcome<double> Elem(double x) {
    if (IsNan(x)) return Variant::OfNan(x);
    if (IsInfinite(x)) return IsNegative(x) ? 0.0 : x;
    if (x <= kZeroBound) return {0.0, qroStatusUnderflowWarning};
    if (x >= kOverflowBound) return {kInfinity<double>, qroStatusOverflowWarning};

    // 2^m need not be a double, so it is applied last, and near the ends in two factors.
    const auto [m, j, r] = Variant::Split(x);
    const double unscaled = Variant::Combine(Reduced<double>{0, j, r});
    if (x <= kSubnormalBound) return {unscaled * PowerOfTwo(m + 1022) * 0x1p-1022, qroStatusUnderflowWarning};
    if (x < kFastBound) return unscaled * PowerOfTwo(m);
    // The formula's own error must not carry a finite result over the top.
    return Min(unscaled * PowerOfTwo(m - 1), kLargest<double> / 2) * 2.0;
  }
};

// The two accuracies for which 2^(j/128) is one double: with s = 2^m * 2^(j/128), e^x = s + s * (e^r - 1).
template <class Series>
struct PlainTable {
  using Control = RoundToNearestWithSubnormals;  // the product is subnormal for the least normal results

  static double OfNan(double x) { return x + x; }

  template <class V>
  static V Combine(Reduced<V> x) {
    const V s = FromBits(Bits(Gather(PowerOfTwoTable_64f, x.j)) + (x.m << Format<V>::kFractionBits));
    return Series::Expm1(x.r) * s + s;
  }
};

// Largest error: 2.98e7 ulp, at 0x1.62e3d73697b81p9.
struct Exp_64f_A26 : PlainTable<Exp_64f_A26> {
  static constexpr double kStep = 0x1.62e42fefa39efp-8;

  static auto Split(auto x) { return Reduce<7>(x, kStep); }
  static auto Expm1(auto r) { return 0.5 * r * r + r; }
};

// Largest error: 3.552 ulp, at -0x1.0dfb3b59edd4p1.
struct Exp_64f_A50 : PlainTable<Exp_64f_A50> {
  static constexpr double kStepHi = 0x1.62e42feep-8;  // 32 bits, so that k * kStepHi is exact
  static constexpr double kStepLo = 0x1.a39ef35793c76p-40;
  // (e^r - 1 - r) / r^2
  static constexpr double kC[] = {0x1.ffffffffffebp-2, 0x1.55555b7bae976p-3, 0x1.55555c2a9c0fap-5};

  static auto Split(auto x) { return Reduce<7>(x, kStepHi, kStepLo); }
  static auto Expm1(auto r) { return Horner(r, kC) * r * r + r; }
};

// With 2^(j/64) = hi + lo, the product with e^r is hi + (lo + (hi + lo) * (e^r - 1)): only the last sum
// rounds at full size. Largest error: 0.756 ulp, at -0x1.624c89af31639p9.
struct Exp_64f_A53 {
  using Control = RoundToNearest;

  static constexpr double kStepHi = 0x1.62e42fefp-7;  // 33 bits, so that k * kStepHi is exact
  static constexpr double kStepLo = 0x1.473de6af278edp-40;
  // (e^r - 1 - r) / r^2
  static constexpr double kC[] = {0x1.fffffffffd97cp-2, 0x1.55555555542a1p-3, 0x1.555574bc3a1bep-5,
                                  0x1.1111276409c2cp-7};

  static double OfNan(double /*x*/) { return FromBits(~uint64_t{0}); }
  static auto Split(auto x) { return Reduce<6>(x, kStepHi, kStepLo); }

  template <class V>
  static V Combine(Reduced<V> x) {
    const auto power = Gather(ExpTable_64f_A53, x.j);
    const V expm1 = x.r + Horner(x.r, kC) * (x.r * x.r);
    return ((expm1 * (power.hi + power.lo) + power.lo) + power.hi) * PowerOfTwo(x.m);
  }
};

}  // namespace

// Where s * (e^r - 1) is subnormal, Fast and Elem can differ in the last bit, so the tail's gating shows.
QRODK_IMPLEMENT(Exp_64f_A26, GatedBlocks<Exp_64f<Exp_64f_A26>, Tail::kSingly>);
QRODK_IMPLEMENT(Exp_64f_A50, GatedBlocks<Exp_64f<Exp_64f_A50>, Tail::kSingly>);
QRODK_IMPLEMENT(Exp_64f_A53, GatedBlocks<Exp_64f<Exp_64f_A53>>);

}  // namespace qrodk
