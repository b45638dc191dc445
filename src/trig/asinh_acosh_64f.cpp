// The inverse hyperbolic sine and cosine in double precision:
//
//   asinh x = ln(x + sqrt(x^2 + 1)), which is odd;   acosh x = ln(x + sqrt(x^2 - 1)) for x >= 1.
//
// Long before x^2 overflows, both equal ln 2x.
#include "numeric/double_double.h"
#include "numeric/gather.h"
#include "trig/inverse_hyperbolic_64f.h"

namespace qrodk {
namespace {

constexpr double kLn2 = std::numbers::ln2;

// An infinity as it is and a NaN quieted, with the x87 unit's invalid flag if it was signalling.
double ThroughX87(double x) { return static_cast<double>(x87::Load(x)); }

// ---- 26 and 50 bits ----

// Largest error: 2.118 ulp, at 0x1.898724602e7fp-1.
struct Asinh_64f_A50 {
  using Control = RoundToNearest;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static constexpr double kRationalBound = 0.5625;
  static constexpr double kHugeBound = 1e154;  // a little below where x^2 overflows

  // asinh a = a - a * z * N(z) / D(z), with z = a^2.
  template <class V>
  static V Rational(V a) {
    constexpr double kN[] = {0x1.cd7e29a3e40cfp-4, 0x1.b4582678959e9p-3, 0x1.0a1391bde5bb6p-3,
                             0x1.ca46d660d7c6ap-6, 0x1.8add257fc31f7p-10};
    constexpr double kD[] = {0x1.5a1e9f3aeb0cap-1, 0x1.95229a47b1877p0,  0x1.4f834a35023a5p0,
                             0x1.d3e498446ac63p-2, 0x1.f68b8b733c2abp-5, 0x1.10652f7833f08p-9};

    const V z = a * a;
    return a - Horner(z, kN) * z / Horner(z, kD) * a;
  }

  // ln v = k * ln 2 - ln r + ln(1 + t), where t = m * r - 1 and r is about 1/m. Since r has 12 bits, t is the
  // sum of two exact parts, and only the last additions round.
  template <class V>
  static V Ln(V v) {
    constexpr double kLn2Hi = 0x1.62e42fefa38p-1;  // a multiple of 2^-43, like the table's heads
    constexpr double kLn2Lo = 0x1.ef35793c7673p-45;
    constexpr uint64_t kHead = 0x7FFFFFFFFFE00000;  // 32 bits
    // (ln(1 + t) - t) / t^2
    constexpr double kC[] = {-0x1.000000000001cp-1, 0x1.55555555555a7p-2,  -0x1.fffffff201e13p-3,
                             0x1.9999998867a53p-3,  -0x1.555c54dd57d75p-3, 0x1.24998090dc555p-3};

    const auto [k, m] = FactorPow2(v);
    const auto nearest64th = ((HighWord(v) >> 13 & 127) + 1) >> 1;
    const auto row = Gather(AsinhLnTable_64f, nearest64th);
    const HiLo<V> parts = SplitByMask(m, kHead);
    const V tHi = parts.hi * row.r - 1.0;
    const V tLo = parts.lo * row.r;
    const V t = tHi + tLo;
    const V t2 = t * t;
    const V curve = t2 * Polynomial(t, t2, kC);
    return ((curve + (k * kLn2Lo + row.lo)) + tLo) + ((k * kLn2Hi + row.hi) + tHi);
  }

  static auto InRange(auto x) { return AbsBelow(x, kHugeBound); }

  // The logarithm's argument, unless no lane needs it.
  static auto Begin(auto x) { return All(AbsBelow(x, kRationalBound)) ? x : Abs(x) + Sqrt(x * x + 1.0); }

  template <class V>
  static V Finish(V rootSum, V x) {
    const V a = Abs(x);
    const auto small = AbsBelow(x, kRationalBound);
    const auto rational = [=] { return Rational(KeepIf(small, a)); };  // a large a would overflow
    return OrSign(SelectLazily(small, rational, [=] { return Ln(rootSum); }), SignBit(x));
  }

  static double Elem(double x) {
    if (!IsFinite(x)) return ThroughX87(x);
    return Abs(x) < kHugeBound ? BothPasses<Asinh_64f_A50>(x) : OrSign(Ln(Abs(x)) + kLn2, SignBit(x));
  }
};

// Largest error: 3.340 ulp, at 0x1.753392adad4e4p0.
struct Acosh_64f_A50 : AcoshByOneRoot<Acosh_64f_A50> {
  using Control = RoundToNearest;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static constexpr double kSeriesBound = 1.13001;
  static constexpr double kHugeBound = 0x1p512;  // from here on x^2 overflows

  static auto Root(auto u) { return Sqrt(u); }

  // acosh(1 + u) / sqrt(u)
  template <class V>
  static V Series(V u) {
    constexpr double kC[] = {0x1.6a09e667f3bccp0,   -0x1.e2b7dddfed593p-4, 0x1.b27247aa24663p-6,
                             -0x1.029958a51df0fp-7, 0x1.5ffa156cdb465p-9,  -0x1.03043f3a2aee4p-10,
                             0x1.8bca1a454c0acp-12, -0x1.05dc692b3eb5p-13};

    return Polynomial(u, u * u, kC);
  }

  // ln v = k * ln 2 + ln c + ln(1 + t), where c is m cut to 8 fraction bits and t = m / c - 1.
  template <class V>
  static V Ln(Pow2Factored<V> v) {
    // ln(1 + t) / t
    constexpr double kC[] = {1.0,
                             -0x1.fffffffffffaap-2,
                             0x1.55555555178bp-2,
                             -0x1.fffffdf59c703p-3,
                             0x1.9995b309bee6fp-3,
                             -0x1.51e49a83c3738p-3};

    const auto row = Gather(InvHypLnTable_64f, HighWord(v.m) >> 12 & 255);
    const V t = v.m * row.r - 1.0;
    return ((t * Horner(t, kC) + row.lo) + row.hi) + v.k * kLn2;
  }

  static auto InRange(auto x) { return PositiveInRange(x, 1.0, kHugeBound); }

  static Outcome<double> Elem(double x) {
    if (InRange(x)) return BothPasses<Acosh_64f_A50>(x);
    if (IsNan(x)) return x + x;
    if (x < 1.0) return {kDefaultNan<double>, qroStatusDomainWarning};
    return IsInfinite(x) ? x : Ln(FactorPow2(x).Doubled());
  }
};

// ---- 53 bits: in the 80-bit format, where the square of every double is finite ----

Extended RootSum(double x, Extended one) {
  const auto a = static_cast<Extended>(x);
  return a + x87::Sqrt(a * a + one);
}

// Largest error: 0.844 ulp, at 0x1.000000000cddfp-9.
struct Asinh_64f_A53 {
  static constexpr Extended kLnFactor = 1;
  static constexpr double kSeriesBound = 0x1p-9;
  static constexpr Extended kSeries[] = {-0x1.5555555555555p-3L, 0x1.3333333333333p-4L};  // -1/6, 3/40

  static bool InRange(double x) { return AbsInRange(x, kSeriesBound, kInfinity<double>); }
  static Both<Extended> LnArguments(double x0, double x1) {
    return {RootSum(Abs(x0), 1), RootSum(Abs(x1), 1)};
  }

  static double Elem(double x) {
    if (InRange(x)) return LnInTwoPasses<Asinh_64f_A53>::Alone(x);
    if (!IsFinite(x)) return ThroughX87(x);
    return OrSign(static_cast<double>(InvHypOddSeries(x87::Load(Abs(x)), kSeries)), SignBit(x));
  }
};

// Largest error: 0.758 ulp, at 0x1.0007de7469cc9p0.
struct Acosh_64f_A53 {
  static constexpr Extended kLnFactor = 1;
  static constexpr double kSeriesBound = 1 + 0x1p-11;
  // acosh(1 + u) / sqrt(2u)
  static constexpr Extended kSeries[] = {1.0L, -0x1.555555554cfd2p-4L, 0x1.333330a736759p-6L,
                                         -0x1.6d772cca47234p-8L};

  static bool InRange(double x) { return PositiveInRange(x, kSeriesBound, kInfinity<double>); }
  static Both<Extended> LnArguments(double x0, double x1) { return {RootSum(x0, -1), RootSum(x1, -1)}; }

  static Outcome<double> Elem(double x) {
    if (InRange(x)) return LnInTwoPasses<Acosh_64f_A53>::Alone(x);
    if (IsNan(x) && IsNegative(x)) return kAllOnesNan<double>;
    if (!IsFinite(x) && !IsNegative(x)) return ThroughX87(x);
    if (x < 1.0) return {kAllOnesNan<double>, qroStatusDomainWarning};
    const Extended u = x87::Load(x) - 1;
    return static_cast<double>(x87::Sqrt(2 * u) * Horner(u, kSeries));
  }
};

}  // namespace

QRODK_IMPLEMENT(Asinh_64f_A50, TwoPasses<Asinh_64f_A50>);
QRODK_IMPLEMENT(Asinh_64f_A53, LnInTwoPasses<Asinh_64f_A53>);
QRODK_IMPLEMENT(Acosh_64f_A50, TwoPasses<Acosh_64f_A50>);
QRODK_IMPLEMENT(Acosh_64f_A53, LnInTwoPasses<Acosh_64f_A53>);

}  // namespace qrodk
