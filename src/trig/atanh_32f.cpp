// The inverse hyperbolic tangent in single precision: atanh a = ln((1 + a) / (1 - a)) / 2.
#include "trig/inverse_hyperbolic.h"

namespace qrodk {
namespace {

// The odd series below 1/2, then the logarithm of a quotient by the processor's estimate.
// Largest error: 2865 ulp, at 0x1.11f002p-1.
struct Atanh_32f_A11 {
  static constexpr float kSeries[] = {0x1.4fd26ap-2f, 0x1.0e451ap-2f};
  // ln(1 + f) / f
  static constexpr float kLn[] = {0x1.fff84ap-1f, -0x1.fcd246p-2f, 0x1.3927fap-2f, -0x1.4094a6p-3f,
                                  0x1.4e9322p-5f};

  static auto Quotient(auto a) { return (1.0f + a) * ReciprocalEstimate(1.0f - a); }

  template <class V>
  static V OfMagnitude(V a, V ratio) {
    return Select(Less(a, 0.5f), InvHypOddSeries(a, kSeries), 0.5f * LnByPolynomial(FactorPow2(ratio), kLn));
  }
};

// The same with a true quotient.
// Largest error: 3.065 ulp, at -0x1.30f656p-1.
struct Atanh_32f_A21 {
  static constexpr float kSeries[] = {0x1.555666p-2f, 0x1.99252cp-3f, 0x1.2c8b14p-3f, 0x1.5063d6p-4f,
                                      0x1.755c02p-3f};

  static auto Quotient(auto a) { return (1.0f + a) / (1.0f - a); }

  template <class V>
  static V OfMagnitude(V a, V ratio) {
    const V ln = LnByPolynomial(FactorPow2(ratio), kInvHypLn_32f_A21);
    return Select(Less(a, 0.5f), InvHypOddSeries(a, kSeries), 0.5f * ln);
  }
};

// Largest error: 0.930 ulp, at 0x1.80b1f4p-1.
struct Atanh_32f_A24 {
  static auto Shifted(auto a) { return Greater(a, 0.6f); }

  // The series' variable t = (a - c) / (1 - a * c), with c = 0 up to 0.6 and c = 11/16 above; and the
  // logarithm's ratio as 2a / (1 - a) + 1, in which both terms of the quotient are exact.
  template <class V>
  static Both<V> Quotient(V a) {
    const V c = Select(Shifted(a), 0.6875f, 0.0f);
    return {(c - a) / (a * c - 1.0f), (a + a) / (1.0f - a) + 1.0f};
  }

  // atanh a = atanh c + atanh t
  template <class V>
  static V BySeries(V a, V t) {
    constexpr float kAtanhCentreHi = 0x1.afb7d8p-1f;
    constexpr float kAtanhCentreLo = -0x1.f9a104p-27f;
    constexpr float kSeries[] = {0x1.55558p-2f,  0x1.998354p-3f,  0x1.269014p-3f, 0x1.9c7da6p-4f,
                                 0x1.3134dap-3f, -0x1.7cc586p-4f, 0x1.2c5a7cp-2f};

    const auto shifted = Shifted(a);
    const V series = InvHypOddSeries(t, kSeries);
    return (series + Select(shifted, kAtanhCentreLo, 0.0f)) + Select(shifted, kAtanhCentreHi, 0.0f);
  }

  template <class V>
  static V ByLogarithm(V ratio) {
    constexpr float kSqrtHalf = 0x1.6a09e6p-1f;
    constexpr float kHalfLn2Hi = 0x1.62e4p-2f;  // 15 bits, so that k * kHalfLn2Hi is exact
    constexpr float kHalfLn2Lo = 0x1.7f7d1cp-21f;
    // ln(1 + f) / 2f
    constexpr float kHalfLn[] = {0.5f,           -0x1.fffff6p-3f, 0x1.555548p-3f, -0x1.000518p-3f,
                                 0x1.99a97cp-4f, -0x1.53fb58p-4f, 0x1.21e816p-4f, -0x1.102bfp-4f,
                                 0x1.0c3a2ap-4f, -0x1.3d27e4p-5f};

    const auto [k, m] = FactorPow2(ratio, kSqrtHalf);
    const V f = m - 1.0f;
    return (f * Horner(f, kHalfLn) + k * kHalfLn2Lo) + k * kHalfLn2Hi;
  }

  static auto OfMagnitude(auto a, auto quotients) {
    return Select(Less(a, 0.75f), BySeries(a, quotients.first), ByLogarithm(quotients.second));
  }
};

}  // namespace

QRODK_IMPLEMENT(Atanh_32f_A11, TwoPasses<AtanhKernel<Atanh_32f_A11, float>, Tail::kSingly>);
QRODK_IMPLEMENT(Atanh_32f_A21, TwoPasses<AtanhKernel<Atanh_32f_A21, float>, Tail::kSingly>);
QRODK_IMPLEMENT(Atanh_32f_A24, TwoPasses<AtanhKernel<Atanh_32f_A24, float>, Tail::kSingly>);

}  // namespace qrodk
