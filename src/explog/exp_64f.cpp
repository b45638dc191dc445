// The exponential in double precision.
#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/exp_reduction.h"

namespace qrodk {
namespace {

constexpr double kFastBound = 0x1.6232bp9;                // 708.3960: e^x is normal up to this |x|
constexpr double kOverflowBound = 0x1.62e42fefa39fp9;     // 709.7827: from here on e^x is beyond any double
constexpr double kSubnormalBound = -0x1.6232bdd7abcd3p9;  // -708.3964: from here down e^x is subnormal
constexpr double kZeroBound = -0x1.74910d52d3052p9;       // -745.1332: from here down it rounds to 0

// A Variant splits x into an ExpReduced, and puts the result together from one.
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
    const double unscaled = Variant::Combine(ExpReduced<double>{0, j, r});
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
  static V Combine(ExpReduced<V> x) {
    const V s = FromBits(Bits(Gather(PowerOfTwoTable_64f, x.j)) + (x.m << Format<V>::kFractionBits));
    return Series::Expm1(x.r) * s + s;
  }
};

// Largest error: 29778595 ulp, at 0x1.62e3d73697b81p9.
struct Exp_64f_A26 : PlainTable<Exp_64f_A26> {
  static auto Split(auto x) { return ReduceExp<7>(x, std::numbers::ln2 / 128); }
  static auto Expm1(auto r) { return 0.5 * r * r + r; }
};

// Largest error: 3.552 ulp, at -0x1.0dfb3b59edd4p1.
struct Exp_64f_A50 : PlainTable<Exp_64f_A50> {
  static auto Split(auto x) { return ExpBy128_64f::Reduce(x); }
  static auto Expm1(auto r) { return Horner(r, ExpBy128_64f::kC) * r * r + r; }
};

// Largest error: 0.756 ulp, at -0x1.624c89af31639p9.
struct Exp_64f_A53 {
  using Control = RoundToNearest;

  static double OfNan(double /*x*/) { return -kAllOnesNan<double>; }
  static auto Split(auto x) { return ExpBy64_64f::Reduce(x); }
  static auto Combine(auto x) { return ExpBy64_64f::Unscaled(x) * PowerOfTwo(x.m); }
};

}  // namespace

// Where s * (e^r - 1) is subnormal, Fast and Elem can differ in the last bit, so the tail's gating shows.
QRODK_IMPLEMENT(Exp_64f_A26, GatedBlocks<Exp_64f<Exp_64f_A26>, Tail::kSingly>);
QRODK_IMPLEMENT(Exp_64f_A50, GatedBlocks<Exp_64f<Exp_64f_A50>, Tail::kSingly>);
QRODK_IMPLEMENT(Exp_64f_A53, GatedBlocks<Exp_64f<Exp_64f_A53>>);

}  // namespace qrodk
