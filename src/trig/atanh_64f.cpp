// The inverse hyperbolic tangent in double precision: atanh a = ln((1 + a) / (1 - a)) / 2.
#include "numeric/abreast.h"
#include "trig/inverse_hyperbolic_64f.h"

namespace qrodk {
namespace {

// The odd series below 1/2, then the logarithm.
// Largest error: 4.282 ulp, at -0x1.32260167e2b3p-1.
struct Atanh_64f_A50 {
  // (atanh a - a) / a^3, in a^2
  static constexpr double kSeries[] = {0x1.5555555554f04p-2, 0x1.9999999a6cc76p-3,  0x1.249248d7c174cp-3,
                                       0x1.c71c8dbd0b23fp-4, 0x1.745a1e4f6e389p-4,  0x1.3b46f72ecff01p-4,
                                       0x1.0ec716a4e777dp-4, 0x1.029ef7a458d16p-4,  0x1.edaa3f6ebe7ebp-6,
                                       0x1.feb7dbeb0347ap-4, -0x1.e4242b0e6349dp-4, 0x1.b3fdb060ebdc9p-3};
  // ln(1 + f) / 2f on [0, 1)
  static constexpr double kHalfLn[] = {
      0x1.ffffffffffffdp-2, -0x1.fffffffffec1ap-3,  0x1.55555554be332p-3, -0x1.ffffffc6e254dp-4,
      0x1.999993dfec865p-4, -0x1.5554fb42801edp-4,  0x1.248e95e7eb814p-4, -0x1.ffc8f12eceff5p-5,
      0x1.c5eef1a3bc1abp-5, -0x1.94b6c9d9f7efcp-5,  0x1.64aa5c6b14d6dp-5, -0x1.2d919d716c2fdp-5,
      0x1.d4bf56a4a40d1p-6, -0x1.3e2b38dc880d5p-6,  0x1.64f1322b1868ep-7, -0x1.374866a05b5a1p-8,
      0x1.865419764388p-10, -0x1.36370bc24ac08p-12, 0x1.d2ae4d0012b7ep-16};

  static auto Quotient(auto a) { return (a + 1.0) / (1.0 - a); }

  template <class V>
  static V OfMagnitude(V a, V ratio) {
    const auto [k, m] = FactorPow2(ratio);
    const V f = m - 1.0;
    const V z = a * a;
    const V logarithm = SeriesAbreast(f, f * f, kHalfLn) + k * (std::numbers::ln2 / 2);
    return Select(Less(a, 0.5), SeriesAbreast(z, z * z, kSeries) * a + a, logarithm);
  }
};

// Largest error: 0.639 ulp, at -0x1.e157df1c3b34ap-8.
struct Atanh_64f_A53 {
  static constexpr Extended kLnFactor = 0.5L;
  static constexpr double kSeriesBound = 0x1p-8;
  // 1/3, 1/5, 1/7
  static constexpr Extended kSeries[] = {0x1.5555555555555p-2L, 0x1.999999999999ap-3L, 0x1.2492492492492p-3L};

  static bool InRange(double x) { return AbsInRange(x, kSeriesBound, 1.0); }

  // The ratio is 2/d - 1 with d = 1 - a. A pair shares the one division w = 1 / (d0 * d1): 1/d0 = d1 * w.
  static Both<Extended> LnArguments(double x0, double x1) {
    const Extended d0 = 1 - x87::Load(Abs(x0));
    const Extended d1 = 1 - x87::Load(Abs(x1));
    const Extended w = 1 / (d0 * d1);
    return {2 * (d1 * w) - 1, 2 * (d0 * w) - 1};
  }

  static Outcome<double> Elem(double x) {
    if (InRange(x)) return LnInTwoPasses<Atanh_64f_A53>::Alone(x);
    if (AbsBelow(x, kSeriesBound))
      return OrSign(static_cast<double>(InvHypOddSeries(x87::Load(Abs(x)), kSeries)), SignBit(x));
    if (IsNan(x)) return CopySign(kAllOnesNan<double>, x);
    if (Abs(x) == 1.0) return {CopySign(kInfinity<double>, x), qroStatusSingularityWarning};
    return {CopySign(kAllOnesNan<double>, x), qroStatusDomainWarning};
  }
};

}  // namespace

QRODK_IMPLEMENT(Atanh_64f_A50, TwoPasses<AtanhKernel<Atanh_64f_A50, double>, Tail::kSingly>);
QRODK_IMPLEMENT(Atanh_64f_A53, LnInTwoPasses<Atanh_64f_A53>);

}  // namespace qrodk
