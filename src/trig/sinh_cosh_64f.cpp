// The hyperbolic sine and cosine in double precision.
#include "numeric/double_double.h"
#include "numeric/x87.h"
#include "trig/sinh_cosh.h"
#include "trig/tables/sinh_cosh.h"

namespace qrodk {
namespace {

template <class F>
struct InDouble {
  using Function = F;
  using Control = RoundToNearest;
  using Pack = F64x4;
  static constexpr int kBlock = 4;
};

// With 2^(j/128) as one double. A Series sums f(b) * cosh r + f'(b) * sinh r.
template <class F, class Series>
struct PlainTable : InDouble<F> {
  static constexpr double kFastBound = 0x1.62331p9;  // 708.3989: beyond it e^-b / 2 has no exponent field

  // e^b / 2
  static auto HalfPower(auto x) { return Gather(PowerOfTwoTable_64f, x.j) * PowerOfTwo(x.m - 1); }

  static auto InRange(auto a) { return AbsBelow(a, kFastBound); }

  static auto Fast(auto a) {
    const auto x = ExpBy128_64f::Reduce(a);
    return Series::Sum(F::At(HalfPower(x), HalfPower(ExpBy128_64f::Reduce(-a))), x.r);
  }

  static double OutOfRange(double a) {
    const auto x = ExpBy128_64f::Reduce(a);
    return HalfOfLargeExp(Series::Sum(F::At(PowerOfTwoTable_64f[x.j], 0.0), x.r), x.m);
  }
};

// Largest error: 3.984 ulp, at 0x1.61d797d262046p9.
struct Cosh_64f_A50 : PlainTable<HyperbolicCosine, Cosh_64f_A50> {
  template <class V>
  static V Sum(ValueAndSlope<V> f, V r) {
    const V r2 = r * r;
    const V linear = r * f.slope;
    const V even = Horner<0, 2>(r2, ExpBy128_64f::kC) * r2 * f.value + f.value;
    const V odd = ExpBy128_64f::kC[1] * r2 * linear + linear;
    return even + odd;
  }
};

// Largest error: 3.239 ulp, at -0x1.f88e8551e3114p-3.
struct Sinh_64f_A50 : PlainTable<HyperbolicSine, Sinh_64f_A50> {
  static constexpr double kSmallBound = 0.125;  // below it e^b and e^-b cancel too much

  static double OfNan(double x) { return x; }

  template <class V>
  static V Sum(ValueAndSlope<V> f, V r) {
    const V r2 = r * r;
    const V sinhR = Horner(r2, 1.0 / 6, 1.0 / 120) * r2 * r + r;
    const V coshRMinus1 = Horner(r2, 1.0 / 2, 1.0 / 24) * r2;
    return (sinhR * f.slope + coshRMinus1 * f.value) + f.value;
  }

  // The grid is b = i/32 with b <= a, and the table holds sinh b itself.
  template <class V>
  static V Small(V a) {
    // The sum is exact once a is cut to its high word, and has i above its low 36 bits.
    constexpr double kShifter = 0x1p11;
    constexpr int kIndexShift = 36;
    const V shifted = KeepBits(KeepBits(a, ~uint64_t{0} << 32) + kShifter, ~uint64_t{0} << kIndexShift);
    const auto b = Gather(SmallSinhTable_64f, (Bits(shifted) >> kIndexShift) & 3);

    const V r = a - (shifted - kShifter);
    const V r2 = r * r;
    const V sinhR = Horner(r2, 1.0 / 6, 1.0 / 120, 1.0 / 5040) * (r2 * r) + r;
    const V coshR = Horner(r2, 1.0, 1.0 / 2, 1.0 / 24, 1.0 / 720);
    return coshR * b.sinh + sinhR * b.cosh;
  }

  template <class V>
  static V Fast(V a) {
    const V y = PlainTable::Fast(a);
    const auto small = AbsBelow(a, kSmallBound);
    return Rarely(Any(small)) ? Select(small, Small(a), y) : y;
  }
};

// With 2^(j/64) in two parts, f(a) = up +- down + correction, in which the two heads are added last.
template <class F>
struct SplitTable : InDouble<F> {
  static constexpr double kFastBound = 0x1.62336p9;  // the high word of kLargeBound
  // 708.4018: from here on e^-b / 2 has no exponent field
  static constexpr double kLargeBound = 0x1.62336f49c3c5p9;

  template <class V>
  struct Terms {
    HiLo<V> up, down;  // e^b / 2 and e^-b / 2
    V correction;      // f(a) - f(b)
  };

  template <class V>
  static HiLo<V> HalfPower(ExpReduced<V> x) {
    const auto power = Gather(SplitPowerOfTwoTable_64f, x.j);
    const V scale = PowerOfTwo(x.m - 1);
    return {power.hi * scale, power.lo * scale};
  }

  template <class V>
  static Terms<V> Expand(V a) {
    const auto x = ExpBy64_64f::Reduce(a);
    const HiLo<V> up = HalfPower(x);
    const HiLo<V> down = HalfPower(ExpBy64_64f::Reduce(-a));
    const auto f = F::At(up.hi + up.lo, down.hi + down.lo);

    const V r2 = x.r * x.r;
    const V coshRMinus1 = Horner<0, 2>(r2, ExpBy64_64f::kC) * r2;
    const V sinhRMinusR = Horner<1, 2>(r2, ExpBy64_64f::kC) * r2 * x.r;
    return {up, down, (coshRMinus1 * f.value + sinhRMinusR * f.slope) + x.r * f.slope};
  }

  static double Large(double a) {
    const auto x = ExpBy64_64f::Reduce(a);
    return HalfOfLargeExp(ExpBy64_64f::Unscaled(x), x.m);
  }

  static double OfNan(double /*x*/) { return -kAllOnesNan<double>; }
};

// Largest error: 0.755 ulp, at -0x1.35a1f343e53b9p-8.
struct Cosh_64f_A53 : SplitTable<HyperbolicCosine> {
  static auto InRange(auto a) { return AbsBelow(a, kFastBound); }

  template <class V>
  static V Fast(V a) {
    const auto [up, down, correction] = Expand(a);
    return (((correction + down.lo) + up.lo) + down.hi) + up.hi;
  }

  static double OutOfRange(double a) { return a < kLargeBound ? Fast(a) : Large(a); }
};

// Largest error: 0.762 ulp, at -0x1.54d771b12fd6fp-1.
struct Sinh_64f_A53 : SplitTable<HyperbolicSine> {
  using Control = Controls<RoundToNearest, X87Extended>;

  static constexpr double kSeriesBound = 0x1.1eb85p-5;  // 0.035
  // 0.2475: below it the heads nearly cancel, and go first
  static constexpr double kCancelBound = 0x1.facfcp-3;

  static auto InRange(auto a) { return AbsInRange(a, kSeriesBound, kFastBound); }

  template <class V>
  static V Fast(V a) {
    const auto [up, down, correction] = Expand(a);
    const V rest = (correction - down.lo) + up.lo;
    return Select(AbsBelow(a, kCancelBound), rest + (up.hi - down.hi), (rest - down.hi) + up.hi);
  }

  static double Series(Extended a) {
    const Extended a2 = a * a;
    return static_cast<double>(a + a2 * Horner(a2, 1.0L / 6, 1.0L / 120, 1.0L / 5040) * a);
  }

  static double OutOfRange(double a) {
    if (a < kSeriesBound) return Series(x87::Load(a));
    return a < kLargeBound ? Fast(a) : Large(a);
  }
};

}  // namespace

QRODK_IMPLEMENT(Cosh_64f_A50, GatedBlocks<HyperbolicKernel<Cosh_64f_A50>>);
QRODK_IMPLEMENT(Cosh_64f_A53, GatedBlocks<HyperbolicKernel<Cosh_64f_A53>>);
QRODK_IMPLEMENT(Sinh_64f_A50, GatedBlocks<HyperbolicKernel<Sinh_64f_A50>>);
QRODK_IMPLEMENT(Sinh_64f_A53, GatedBlocks<HyperbolicKernel<Sinh_64f_A53>>);

}  // namespace qrodk
