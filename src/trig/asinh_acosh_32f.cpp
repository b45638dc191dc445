// The inverse hyperbolic sine and cosine in single precision:
//
//   asinh x = ln(x + sqrt(x^2 + 1)), which is odd;   acosh x = ln(x + sqrt(x^2 - 1)) for x >= 1.
//
// Long before x^2 overflows, both equal ln 2x.
#include "numeric/gather.h"
#include "trig/inverse_hyperbolic.h"
#include "trig/tables/inverse_hyperbolic_32f.h"

namespace qrodk {
namespace {

constexpr float kLn2 = std::numbers::ln2_v<float>;

// ---- 11 and 21 bits ----

// A Variant has an odd series up to its kSeriesBound, and a Root and a Ln for the rest.
template <class Variant>
struct Asinh_32f {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kHugeBound = 0x1.fffffep63f;  // the last float whose square is finite

  static auto InRange(auto x) { return AbsBelow(x, kHugeBound); }

  static auto Begin(auto x) { return Variant::Root(x * x + 1.0f) + Abs(x); }

  template <class V>
  static V Finish(V rootSum, V x) {
    const V a = Abs(x);
    const auto small = LessEqual(a, Variant::kSeriesBound);
    const V series = InvHypOddSeries(KeepIf(small, a), Variant::kSeries);  // a large a would overflow
    const V logarithm = Variant::Ln(FactorPow2(rootSum));
    return OrSign(Select(small, series, logarithm), SignBit(x));
  }

  static float Elem(float x) {
    if (InRange(x)) return BothPasses<Variant>(x);
    if (!IsFinite(x)) return x;
    return OrSign(Variant::Ln(FactorPow2(Abs(x)).Doubled()), SignBit(x));
  }
};

// Largest error: 3665 ulp, at -0x1.1b5bap0.
struct Asinh_32f_A11 : Asinh_32f<Asinh_32f_A11> {
  static constexpr float kSeriesBound = 1.2f;
  static constexpr float kSeries[] = {-0x1.4de13ep-3f, 0x1.cdc92ep-5f, -0x1.86a53ap-7f};
  // ln m on [1, 2)
  static constexpr float kLn[] = {-0x1.d07bdp0f, 0x1.8414bcp1f, -0x1.b1cde2p0f, 0x1.1a50c2p-1f,
                                  -0x1.308264p-4f};

  static auto Root(auto w) { return w * InvSqrtEstimate(w); }
  static auto Ln(auto v) { return Horner(v.m, kLn) + v.k * kLn2; }

  // After the last whole block the bound itself still takes the formula.
  static float TailElem(float x) {
    return Bits(Abs(x)) <= Bits(kHugeBound) ? BothPasses<Asinh_32f_A11>(x) : Elem(x);
  }
};

// Largest error: 3.540 ulp, at 0x1.f82ee2p-1.
struct Asinh_32f_A21 : Asinh_32f<Asinh_32f_A21> {
  static constexpr float kSeriesBound = 1.0f;
  static constexpr float kSeries[] = {-0x1.554eeap-3f, 0x1.3227dep-4f,  -0x1.5ed4aap-5f,
                                      0x1.8ab7fp-6f,   -0x1.493288p-7f, 0x1.0e7816p-9f};

  static auto Root(auto w) { return Sqrt(w); }
  static auto Ln(auto v) { return LnByPolynomial(v, kInvHypLn_32f_A21); }
};

// A Variant has the Root, the Series and the Ln of AcoshByOneRoot.
template <class Variant>
struct Acosh_32f : AcoshByOneRoot<Variant> {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kSeriesBound = 1.5f;
  static constexpr float kHugeBound = 0x1p64f;  // from here on x^2 overflows

  // 1 itself stays out: a root by way of the estimate of 1/sqrt(0) would be a NaN.
  static auto InRange(auto x) { return PositiveInRange(x, 1 + 0x1p-23f, kHugeBound); }

  static Outcome<float> Elem(float x) {
    if (InRange(x)) return BothPasses<Variant>(x);
    if (IsNan(x)) return IsNegative(x) ? x + x : x;
    if (x < 1.0f) return {kDefaultNan<float>, qroStatusDomainWarning};
    if (x == 1.0f) return 0.0f;
    return IsInfinite(x) ? x : Variant::Ln(FactorPow2(x).Doubled());
  }
};

// Largest error: 2107 ulp, at 0x1.ff3c0ap0.
struct Acosh_32f_A11 : Acosh_32f<Acosh_32f_A11> {
  // ln(1 + f) / f
  static constexpr float kLn[] = {0x1.ffcaf8p-1f, -0x1.f1cf8p-2f, 0x1.033644p-2f, -0x1.2da294p-4f};

  // Newton's step s * (3 - r * s) / 2, from the estimate r of 1/sqrt(u) and s = u * r.
  template <class V>
  static V Root(V u) {
    const V r = InvSqrtEstimate(u);
    const V s = u * r;
    return (r * s - 3.0f) * s * -0.5f;
  }

  static auto Series(auto u) { return Horner(u, 0x1.6a0862p0f, -0x1.df2bd8p-4f, 0x1.61a53ap-6f); }
  static auto Ln(auto v) { return LnByPolynomial(v, kLn); }
};

// Largest error: 3.424 ulp, at 0x1.8189e4p0.
struct Acosh_32f_A21 : Acosh_32f<Acosh_32f_A21> {
  static constexpr float kSeries[] = {0x1.6a09e6p0f, -0x1.e2b3f2p-4f, 0x1.b16e94p-6f, -0x1.ed3ae2p-8f,
                                      0x1.cceeb6p-10f};

  static auto Root(auto u) { return Sqrt(u); }
  static auto Series(auto u) { return Horner(u, kSeries); }
  static auto Ln(auto v) { return LnByPolynomial(v, kInvHypLn_32f_A21); }
};

// ---- 24 bits ----

// ln v = k * ln 2 + 2 atanh s, where m = 1 + f lies about 1 and s = f / (2 + f). With 2 atanh s = 2s + s * P
// and 2s = f - s * f, the error of s enters only a small correction to f.
template <class V>
V LnInSingle(V v) {
  constexpr float kSqrtHalf = 0x1.6a09ep-1f;
  constexpr float kLn2Hi = 0x1.62p-1f;  // 8 bits, so that k * kLn2Hi is exact
  constexpr float kLn2Lo = 0x1.c85fep-10f;
  constexpr float kP[] = {0x1.55557ap-1f, 0x1.995edp-2f, 0x1.31e0dep-2f};  // P / s^2, in s^2

  const auto [k, m] = FactorPow2(v, kSqrtHalf);
  const V f = m - 1.0f;
  const V divisor = 2.0f + f;
  const V r = ReciprocalEstimate(divisor);
  const V s = (r * f) * (2.0f - divisor * r);
  const V z = s * s;
  const V z2 = z * z;
  const V p = z * Horner<0, 2>(z2, kP) + kP[1] * z2;
  return ((s * (p - f) + k * kLn2Lo) + f) + k * kLn2Hi;
}

// ln v from a cubic for each 1/256 of a binade. In Horner's order the first one gives exactly +0 at 1.
template <class V>
V LnInDouble(V v) {
  const auto [k, m] = FactorPow2(v);
  return k * std::numbers::ln2 + Horner(m, Gather(InvHypLnTable_32f, HighWord(v) >> 12 & 255).c);
}

constexpr float kA24HugeBound = 0x1.158e48p63f;  // just above 10^19: from here on the result is ln a + ln 2

// ln(a + sqrt(a^2 + one)) for one = +-1. Below 4 the roundings of the sum would show in its logarithm, so it
// is formed in double.
template <class V>
V LnOfRootSum(V a, float one) {
  const auto inDouble = [=] {
    const auto wide = Widen(a);
    return Narrow(LnInDouble(wide + Sqrt(wide * wide + Widen(one))));
  };
  return SelectLazily(Less(a, 4.0f), inDouble, [=] { return LnInSingle(a + Sqrt(a * a + one)); });
}

// Largest error: 0.952 ulp, at 0x1.66fc4cp2.
struct Asinh_32f_A24 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kTinyBound = 0x1p-27f;  // below it the result is x

  static auto InRange(auto x) { return AbsInRange(x, kTinyBound, kA24HugeBound); }
  static auto Fast(auto x) { return OrSign(LnOfRootSum(Abs(x), 1.0f), SignBit(x)); }

  static float Elem(float x) {
    if (InRange(x)) return Fast(x);
    if (AbsBelow(x, kTinyBound) || !IsFinite(x)) return x;
    return OrSign(LnInSingle(Abs(x)) + kLn2, SignBit(x));
  }
};

// Largest error: 0.919 ulp, at 0x1.0aa6d2p4.
struct Acosh_32f_A24 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static auto InRange(auto x) { return PositiveInRange(x, 1.0f, kA24HugeBound); }
  static auto Fast(auto x) { return LnOfRootSum(x, -1.0f); }

  static Outcome<float> Elem(float x) {
    if (InRange(x)) return Fast(x);
    if (IsNan(x)) return x;
    if (x < 1.0f) return {kAllOnesNan<float>, qroStatusDomainWarning};
    return IsInfinite(x) ? x : LnInSingle(x) + kLn2;
  }
};

}  // namespace

QRODK_IMPLEMENT(Asinh_32f_A11, TwoPasses<Asinh_32f_A11, Tail::kSingly>);
QRODK_IMPLEMENT(Asinh_32f_A21, TwoPasses<Asinh_32f_A21>);
QRODK_IMPLEMENT(Asinh_32f_A24, GatedBlocks<Asinh_32f_A24>);
QRODK_IMPLEMENT(Acosh_32f_A11, TwoPasses<Acosh_32f_A11>);
QRODK_IMPLEMENT(Acosh_32f_A21, TwoPasses<Acosh_32f_A21>);
QRODK_IMPLEMENT(Acosh_32f_A24, GatedBlocks<Acosh_32f_A24>);

}  // namespace qrodk
