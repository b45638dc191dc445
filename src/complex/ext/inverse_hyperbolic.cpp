// The inverse hyperbolic functions in extended precision.
#include "complex/ext/ext.h"
#include "complex/ext/log.h"

namespace qrodk {
namespace {

using namespace ext;

// OddFits::At picks a fit by the exponent of x: from -12 up the nonic, from -18 up the quintic,
// below that the cubic, and for the tiniest x TinyResult. So x = 2^-15 takes the quintic. ExtAsinh
// comes here below 2^-7.
constexpr OddFits kAsinhFits = {
    .quinticFrom = -18,
    .nonicFrom = -12,
    .cubic = -0x1.5555555549d0369ep-3L,
    .quintic = {-0x1.55555555555503e8p-3L, 0x1.333331f333344c48p-4L},
    .nonic = {-0x1.5555555555555544p-3L, 0x1.33333333330e6e8p-4L, -0x1.6db6db493a22537cp-5L,
              0x1.f1b66874c6e631dp-6L},
};

// The leading coefficients are near 1/3, where those of asinh are near -1/6: atanh x runs above x
// for positive x, and asinh x below it.
constexpr OddFits kAtanhFits = {
    .quinticFrom = -18,
    .nonicFrom = -12,
    .cubic = 0x1.5555555562255556p-2L,
    .quintic = {0x1.55555555555502c8p-2L, 0x1.99999b50e2bfc8dcp-3L},
    .nonic = {0x1.555555555555554cp-2L, 0x1.9999999999be2914p-3L, 0x1.2492490b0cca518ep-3L,
              0x1.c72b015f85cec54ap-4L},
};

// asinh(x) / x - 1 in x^2, for |x| < 1/2
constexpr HeadedSeries<20> kAsinhSeries = {
    {-0x1.554p-3L, 0x1.334p-4L},
    {-0x1.55555555555549e8p-15L, -0x1.9999999999b42332p-17L, -0x1.6db6db6db6daf9bep-5L,
     0x1.f1c71c71c6f4cc18p-6L,   -0x1.6e8ba2e8b56cacf2p-6L,  0x1.1c4ec4ebe1b162a6p-6L,
     -0x1.c999998a7656db5ap-7L,  0x1.7a8786b216729984p-7L,   -0x1.3fde475bf9ab7364p-7L,
     0x1.12eee505f6414bb8p-7L,   -0x1.df3699588d4bad18p-8L,  0x1.a6657e77ee18414ep-8L,
     -0x1.7784e24eaebe67eap-8L,  0x1.4eeda6ff40e572fep-8L,   -0x1.27b2c644dd3a8ep-8L,
     0x1.f529353dcfa21706p-9L,   -0x1.80a1d58b6ec2373ep-9L,  0x1.e6b48dd2b789034p-10L,
     -0x1.b478f143dc215dd6p-11L, 0x1.93fadf5f940cb2acp-13L}};

// atanh(x) / x - 1 in x^2, for |x| < 1/4
constexpr HeadedSeries<12> kAtanhSeries = {
    {0x1.554p-2L, 0x1.998p-3L},
    {0x1.55555555555550bap-14L, 0x1.9999999999b22462p-15L, 0x1.2492492492474d12p-3L, 0x1.c71c71c71ede57aep-4L,
     0x1.745d1744d821f7a2p-4L, 0x1.3b13b17c40263672p-4L, 0x1.111105913ece7944p-4L, 0x1.e1e4ab3c384f58b8p-5L,
     0x1.aeed16dde4f26768p-5L, 0x1.8969b16fb15806b6p-5L, 0x1.45e6066d068e95e4p-5L, 0x1.e33f82604a0b934ep-5L}};

// acosh(1 + f) / sqrt(2f) - 1 in f, for f < 1/4 and for f < 2^-9
constexpr HeadedSeries<14> kAcoshSeries = {
    {-0x1.556p-4L, 0x1.334p-6L},
    {0x1.55555555555577c4p-17L, -0x1.9999999999dca376p-19L, -0x1.6db6db6db6d92cfep-8L,
     0x1.f1c71c71c5996f94p-10L, -0x1.6e8ba2e86360dbb2p-11L, 0x1.1c4ec4deb6c02cd4p-12L,
     -0x1.c999968abfe24cbcp-14L, 0x1.7a87472cf722fa5ap-15L, -0x1.3fda6a96c1647f0cp-16L,
     0x1.12c2a56164f31d9ap-17L, -0x1.dc52b82b394ee8c2p-19L, 0x1.951e6fb285bb8feap-20L,
     -0x1.305bb1fe615e327ap-21L, 0x1.22aa9c589ab510f6p-23L}};
// Below 2^-9 the whole series is about -f/12, less than 2^-12 in size, so its rounding errors
// shrink as much before they reach the result, and one part is enough.
constexpr Extended kShortAcoshSeries[] = {-0x1.5555555555555556p-4L,  0x1.33333333333323f8p-6L,
                                          -0x1.6db6db6db5469134p-8L,  0x1.f1c71c59d37a7b8ap-10L,
                                          -0x1.6e8b3b15602da3bep-11L, 0x1.1b5f02c83fb77a18p-12L};

// The series sees x^2 alone, so the sign of x comes back through the last product and callers need
// no absolute value. With x split to 12 bits, the heads of x^2 and x^4 have at most 24 and 48
// bits. The series' own heads have at most 11, so the products of heads fit in 64 bits.
template <size_t N>
Extended OddBySeries(Split x, const HeadedSeries<N>& series) {
  return TimesOnePlus(x, RoundTail(series.At(Square(x))));
}

// The root, and Newton's correction to it.
Sum CorrectedSqrt(Extended x) {
  const Extended root = ExtSqrt(x);
  return {root, 0.5L * ((x - root * root) / root)};
}

// x + sqrt(x^2 + S), reduced for its logarithm: that is asinh x for S = 1 and acosh x for S = -1.
template <int S>
LogReduced ReduceRootSum(const Extended& x) {
  const int exponent = Exponent(x);
  // The doubling goes into the shift, which adds 1 to k. Forming 2 * x here would overflow for the
  // largest x.
  if (exponent >= (S > 0 ? 38 : 34)) return ReduceLog<-11>(x, 1);  // the sum is 2x
  if (exponent < 5) {
    // Below 32 a multiple of 2^-11 has at most 16 bits, so the square of the head is exact.
    const Split parts = SplitAtPlace<-11>(x);
    const Split square = Square(parts);
    // S joins the head first, where the addition is exact, and the tail follows. For x = 1.25 and
    // S = -1 this is the root of 0.5625, which is 0.75; the sum is 2, and acosh 1.25 = ln 2.
    const Sum root = CorrectedSqrt(square.lo + (square.hi + S));
    return ReduceLog({parts.hi + root.hi, parts.lo + root.lo});
  }

  // The sum w is 2x + S/w: a continued fraction, which may be cut the sooner the larger x is.
  const Split twice = SplitToBits<32>(2 * x);
  // w serves only as the divisor of S, so a relative error in it reaches the sum divided by about
  // w^2. From 2^18 up plain 2x is therefore enough.
  Extended w = twice.value;
  if (exponent < 11) {
    w = x + ExtSqrt(S > 0 ? x * x + 1 : (x - 1) * (x + 1));
  } else if (exponent < 18) {
    // One more level of the fraction: w becomes 2x + S/(2x).
    w += S / w;
  }
  // S / w goes to the tail, because adding it to the head would fill up the 32 bits that ReduceLog
  // multiplies by the reciprocal.
  return ReduceLog({twice.hi, twice.lo + S / w});
}

// (1 + x) / (1 - x), with Newton's correction to the reciprocal.
Sum AtanhRatio(Extended x) {
  // Needs 0 <= x < 1. The divisor is then at least 2^-64 and the ratio below 2^65, within the
  // range of ReduceLog. For x = 0.5 the divisor is 0.5, the reciprocal 2 and the ratio 3, so atanh
  // 0.5 = ln(3) / 2.
  const Extended divisor = 1 - x;
  const Split reciprocal = SplitToBits<16>(1 / divisor);
  const Extended residual = (1 - divisor * reciprocal.lo) - divisor * reciprocal.hi;
  return {(1 + x) * reciprocal.hi, (1 + x) * (reciprocal.lo + reciprocal.value * residual)};
}

}  // namespace

QRODK_EXT_PATH Extended ExtAsinh(Extended x) {
  const int exponent = Exponent(x);
  if (exponent == kNonFiniteExponent) return Quieted(x);
  if (exponent < -7) return kAsinhFits.At(x);
  if (exponent < -1) return OddBySeries(SplitToBits<11>(x), kAsinhSeries);

  // For a negative x the root sum would cancel, so the magnitude is used and the sign put back at
  // the end.
  const LogReduced sum = ReduceRootSum<1>(ExtAbs(x));
  const auto& log = ExtAsinhLogTable[sum.row];
  // TableLog cannot stand in here: it reads another table and pairs the parts of r and of the
  // logarithm differently.
  return Sign(x) * CompleteLog(sum, (sum.r.lo + x87::Load(log.hi)) + (sum.r.hi + x87::Load(log.lo)));
}

QRODK_EXT_PATH Extended ExtAcosh(Extended x) {
  const int exponent = Exponent(x);
  // This comes before the test for non-finite values so that minus infinity counts as outside the
  // domain.
  if (ext::IsNegative(x) || exponent < 0) return OutsideDomain(x);
  if (exponent == kNonFiniteExponent) return Quieted(x);
  if (x >= 1.25L) return TableLog(ReduceRootSum<-1>(x));
  // A zero f would make CorrectedSqrt divide zero by zero.
  if (x == 1) return 0;

  // Exact, since x is between 1 and 1.25.
  const Extended f = x - 1;
  const Sum root = CorrectedSqrt(2 * f);
  const Extended rounded = root.hi + root.lo;
  if (f < 0x1p-9L) return (rounded * Series(f, f * f, kShortAcoshSeries) + root.hi) + root.lo;
  // For f = 0.125 the root is 0.5 and the series about -0.01013, which gives acosh 1.125 =
  // 0.49493.
  const Sum s = RoundTail(kAcoshSeries.At(SplitToBits<12>(f)));
  return rounded + (s.hi + s.lo) * rounded;
}

// atanh x = ln((1 + x) / (1 - x)) / 2
QRODK_EXT_PATH Extended ExtAtanh(Extended x) {
  const int exponent = Exponent(x);
  // From here on |x| < 1, as AtanhRatio requires.
  if (exponent >= 0) return ExtAbs(x) == 1 ? Pole(x) : OutsideDomain(x);
  if (exponent < -7) return kAtanhFits.At(x);
  if (exponent < -2) return OddBySeries(SplitToBits<12>(x), kAtanhSeries);
  // The last factor both halves the logarithm and restores the sign that ExtAbs took away.
  return TableLog(ReduceLog(AtanhRatio(ExtAbs(x)))) * (0.5L * Sign(x));
}

}  // namespace qrodk
