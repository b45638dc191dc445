// The hyperbolic sine and cosine in single precision.
#include "numeric/double_double.h"
#include "trig/sinh_cosh.h"
#include "trig/tables/sinh_cosh.h"

namespace qrodk {
namespace {

template <class F>
struct InSingle {
  using Function = F;
  using Control = RoundToNearest;
  using Pack = F32x4;
  static constexpr int kBlock = 8;
};

// The grid has a step of ln 2 / 64. The head of its two parts has 11 bits, so that k times it is exact.
auto ReduceInOnePart(auto a) { return ReduceExp<6>(a, 0x1.62e43p-7f); }
auto ReduceInTwoParts(auto a) { return ReduceExp<6>(a, 0x1.62cp-7f, 0x1.217f7ep-18f); }

// 2^(m - 1) and 2^(-m - 1). From a = 16 on e^-a is negligible, and its scale is 0.
template <class V>
V UpScale(ExpReduced<V> x) {
  return PowerOfTwo(x.m - 1);
}

template <class V>
V DownScale(ExpReduced<V> x, V a) {
  return KeepIf(AbsBelow(a, 16.0f), PowerOfTwo(-1 - x.m));
}

// The two accuracies for which 2^(j/64) is one float. A Series reduces a, and sums f(a) from b and r.
template <class F, class Series>
struct PlainTable : InSingle<F> {
  static constexpr float kFastBound = 0x1.65a46cp6f;  // 89.41057: from here on 2^(m - 1) is not a float

  static auto InRange(auto a) { return AbsBelow(a, kFastBound); }

  static auto Fast(auto a) {
    const auto x = Series::Reduce(a);
    const auto power = Gather(PowerPairTable_32f, x.j);
    return Series::Sum(F::At(power.up * UpScale(x), power.down * DownScale(x, a)), x.r);
  }

  static float OutOfRange(float a) {
    const auto x = Series::Reduce(a);
    return HalfOfLargeExp(Series::Sum(F::At(PowerPairTable_32f[x.j].up, 0.0f), x.r), x.m);
  }
};

struct FirstOrder {
  static auto Reduce(auto a) { return ReduceInOnePart(a); }
  static auto Sum(auto f, auto r) { return r * f.slope + f.value; }
};

struct SecondOrder {
  static constexpr float kC2 = 0x1.00002ap-1f;  // (cosh r - 1) / r^2

  static auto Reduce(auto a) { return ReduceInTwoParts(a); }
  static auto Sum(auto f, auto r) { return r * f.slope + (f.value + r * r * kC2 * f.value); }
};

// Largest error: 312.659 ulp, at -0x1.2053dcp6.
using Cosh_32f_A11 = PlainTable<HyperbolicCosine, FirstOrder>;
// Largest error: 2.392 ulp, at 0x1.50e456p0.
using Cosh_32f_A21 = PlainTable<HyperbolicCosine, SecondOrder>;
// Largest error: 312.659 ulp, at 0x1.2053dcp6.
using Sinh_32f_A11 = PlainTable<HyperbolicSine, FirstOrder>;

// Near 0, where e^b and e^-b cancel, the Taylor series takes over.
// Largest error: 4.176 ulp, at -0x1.c6b244p-3.
struct Sinh_32f_A21 : PlainTable<HyperbolicSine, SecondOrder> {
  static constexpr float kSeriesBound = 0x1.ba5e36p-3f;  // 0.216

  template <class V>
  static V Fast(V a) {
    const V a2 = a * a;
    const V series = Horner(a2, 1.0f / 6, 1.0f / 120) * (a2 * a) + a;
    return Select(AbsBelow(a, kSeriesBound), series, PlainTable::Fast(a));
  }
};

// 2 cosh a = e^b * e^r + e^-b * e^-r, with both powers in two parts and their heads added last.
// Largest error: 0.750 ulp, at -0x1.bb5e5ep-12.
struct Cosh_32f_A24 : InSingle<HyperbolicCosine> {
  static constexpr float kFastBound = 0x1.6018dcp6f;  // 88.02428: from here on m is 127 or more
  // (e^r - 1 - r) / r^2
  static constexpr float kC2 = 0x1.000014p-1f, kC3 = 0x1.555576p-3f;

  static auto InRange(auto a) { return AbsBelow(a, kFastBound); }

  template <class V>
  static V Fast(V a) {
    const auto x = ReduceInTwoParts(a);
    const auto power = Gather(SplitPowerPairTable_32f, x.j);
    const HiLo<V> up = {power.upHi * UpScale(x), power.upLo * UpScale(x)};
    const HiLo<V> down = {power.downHi * DownScale(x, a), power.downLo * DownScale(x, a)};

    const V r2 = x.r * x.r;
    const V odd = kC3 * x.r * r2 + x.r;
    const V rise = (odd + r2 * kC2) * (up.hi + up.lo);      // e^b * (e^r - 1)
    const V fall = (odd - r2 * kC2) * (down.hi + down.lo);  // e^-b * (1 - e^-r)
    return ((((down.lo + up.lo) - fall) + rise) + down.hi) + up.hi;
  }

  static float OutOfRange(float a) {
    const auto [m, j, r] = ReduceInTwoParts(a);
    const auto power = SplitPowerPairTable_32f[j];
    const float expm1 = Horner(r, kC2, kC3) * r * r + r;
    return HalfOfLargeExp((expm1 * (power.upHi + power.upLo) + power.upLo) + power.upHi, m);
  }
};

// In double precision, on the grid b = n * ln 2, which needs no table: a = (n + t) * ln 2.
// Largest error: 0.505 ulp, at 0x1.ff50e8p-9.
struct Sinh_32f_A24 : InSingle<HyperbolicSine> {
  // 2^t on [-1/2, 1/2]. Its even terms are cosh(t * ln 2), its odd terms sinh(t * ln 2).
  static constexpr double kC[] = {0x1.ffffffffabbcep-1,  0x1.62e42ff11628fp-1, 0x1.ebfbe0a4be8p-3,
                                  0x1.c6b08aaf2e43bp-5,  0x1.3b29dc40d78fbp-7, 0x1.5d8a7088ec31bp-10,
                                  0x1.446a1fda04945p-13, 0x1.fe1783307976fp-17};

  static auto InRange(auto a) { return AbsBelow(a, kHyperbolicOverflowBound<float>); }

  static auto Fast(auto a) {
    const auto y = Widen(a) * std::numbers::log2e;
    const auto n = RoundByShifter(y);
    const auto t = y - n.value;
    const auto f = Function::At(PowerOfTwo(n.bits - 1), PowerOfTwo(-1 - n.bits));
    return Narrow(Horner<0, 2>(t * t, kC) * f.value + Horner<1, 2>(t * t, kC) * t * f.slope);
  }
};

}  // namespace

QRODK_IMPLEMENT(Cosh_32f_A11, GatedBlocks<HyperbolicKernel<Cosh_32f_A11>>);
QRODK_IMPLEMENT(Cosh_32f_A21, GatedBlocks<HyperbolicKernel<Cosh_32f_A21>>);
QRODK_IMPLEMENT(Cosh_32f_A24, GatedBlocks<HyperbolicKernel<Cosh_32f_A24>>);
QRODK_IMPLEMENT(Sinh_32f_A11, GatedBlocks<HyperbolicKernel<Sinh_32f_A11>>);
QRODK_IMPLEMENT(Sinh_32f_A21, GatedBlocks<HyperbolicKernel<Sinh_32f_A21>>);
QRODK_IMPLEMENT(Sinh_32f_A24, GatedBlocks<HyperbolicKernel<Sinh_32f_A24>>);

}  // namespace qrodk
