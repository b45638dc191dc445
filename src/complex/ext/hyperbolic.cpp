// The hyperbolic sine, cosine and tangent in extended precision.
#include "complex/ext/exp.h"
#include "complex/ext/ext.h"

namespace qrodk {
namespace {

using namespace ext;

// ---- Below 1/2: series ----

constexpr OddFits kSinhFits = {
    .quinticFrom = -17,
    .nonicFrom = -10,
    .cubic = 0x1.555555555aaaaaaap-3L,
    .quintic = {0x1.555555555554e666p-3L, 0x1.111111d41d420e5cp-7L},
    .nonic = {0x1.5555555555555556p-3L, 0x1.111111111111b93p-7L, 0x1.a01a019e4342328cp-13L,
              0x1.71e05454478f9276p-19L},
};

// SmallCosh and SmallSinhCosh both branch on these thresholds, so a change to them moves the paths
// of both. The coefficients multiply powers of x^2 and lie close to 1/2, 1/24, 1/720 and 1/40320.
constexpr EvenFits kCoshFits = {
    .quarticFrom = -18,
    .octicFrom = -11,
    .quadratic = 0x1.0000000001aaaaaap-1L,
    .quartic = {0x1.ffffffffffffe7bcp-2L, 0x1.555555aaaaaab2dcp-5L},
    .octic = {0x1.fffffffffffffff6p-2L, 0x1.55555555555a371cp-5L, 0x1.6c16c167c6e8c37p-10L,
              0x1.a01d9e4f17b1c06ap-16L},
};

constexpr OddFits kTanhFits = {
    .quinticFrom = -18,
    .nonicFrom = -12,
    .cubic = -0x1.555555554aaaaaaap-2L,
    .quintic = {-0x1.5555555555551a66p-2L, 0x1.11111041d41db2acp-3L},
    .nonic = {-0x1.555555555555555p-2L, 0x1.1111111111077be6p-3L, -0x1.ba1ba1a92e24ba8p-5L,
              0x1.6648316868a903p-6L},
};

// With z = x^2: sinh(x) / x = 1 + kSinhHead z + Series(z, kSinhRest).
constexpr Extended kSinhHead = 0x1.5554p-3L;
// The first entry is what kSinhHead leaves of 1/6, so the two must be changed together. The second
// is about 1/120.
constexpr Extended kSinhRest[] = {0x1.55555555555554c8p-19L, 0x1.1111111111111112p-7L,
                                  0x1.a01a01a01a01993cp-13L, 0x1.71de3a556c855cf2p-19L,
                                  0x1.ae64567f18cc7a7cp-26L, 0x1.612461b6b4a25158p-33L,
                                  0x1.ae7dfc79472f22bap-41L, 0x1.970696db49480d72p-49L};

// cosh x = 1 + z/2 + kCoshHead z^2 + z * Series(z, kCoshRest)
constexpr Extended kCoshHead = 0x1.5554p-5L;
// Likewise, the first entry is what kCoshHead leaves of 1/24.
constexpr Extended kCoshRest[] = {0x1.5555555555567f5cp-21L, 0x1.6c16c16c16c1685ap-10L,
                                  0x1.a01a01a01a0eea1ap-16L, 0x1.27e4fb776d3fad4cp-22L,
                                  0x1.1eed8f4cc95ef01ap-29L, 0x1.93964d9203858574p-37L,
                                  0x1.b04d22a3610e15bp-45L};

// tanh(x) / x - 1, in z
constexpr HeadedSeries<16> kTanhSeries = {
    {-0x1.554p-2L, 0x1.11p-3L},
    {-0x1.55555555555553e2p-14L, 0x1.11111111110f947p-15L, -0x1.ba1ba1ba1ba1a3a6p-5L,
     0x1.664f4882c1092334p-6L, -0x1.226e355e6adb902cp-7L, 0x1.d6d3d0e0f9936712p-9L,
     -0x1.7da3644888522ea8p-10L, 0x1.355823a81705006p-11L, -0x1.f57d5b6210807384p-13L,
     0x1.967cb308839817aep-14L, -0x1.496f91d8fc1d72fap-15L, 0x1.0aa6ebd2701017fep-16L,
     -0x1.abfb9fe5a96cc348p-18L, 0x1.492728c0c00b3232p-19L, -0x1.b0c775f2dbbe2e32p-21L,
     0x1.5e06a89dad4ccacp-23L}};

// sinh x - x.hi, given the rest of its series. The head is the cubic term of x.hi, and exact.
Sum SinhExcess(Split x, Extended rest) {
  const Split z = Square(x);
  // The callers split x at 2^-15, so below 1/2 x.hi has at most 14 bits and its square 28. With
  // the 15 bits of kSinhHead, x.hi * lead needs at most 57 bits and is not rounded.
  const Extended lead = kSinhHead * z.hi;
  return {x.hi * lead, (x.value * (rest + kSinhHead * z.lo) + lead * x.lo) + x.lo};
}

Extended CoshBySeries(Split x, Extended rest) {
  const Split z = Square(x);
  const Extended quadratic = 0.5L * z.hi;
  const Extended quartic = z.hi * (kCoshHead * z.hi);
  // Being a multiple of 2^-15, lead can be added to 1 exactly, and what it misses goes into small.
  // For x = 1/4, quadratic is 1024 units of 2^-15 and quartic about 5.33. So lead is 1029 units,
  // and (quadratic - lead) + quartic keeps the remaining 0.33.
  const Extended lead = SplitAtPlace<-15>(quartic + quadratic).hi;
  const Extended small = (x.value * x.value) * (kCoshHead * z.lo + rest) + ((quadratic - lead) + quartic);
  // z^2 - z.hi^2 is (z + z.hi) * z.lo. The share with z is already in small; the one with z.hi is
  // added here, along with z.lo / 2.
  return (small + (lead + 1)) + (0.5L + kCoshHead * z.hi) * z.lo;
}

QRODK_EXT_PATH Extended TanhBySeries(const Extended& x) {
  const auto& [head, rest] = kTanhSeries;
  const Split parts = SplitToBits<12>(x);
  const Split square = Square(parts);
  const Extended z = x * x;
  const Split lead = SplitAtPlace<-15>(Horner(square.hi, head) * square.hi);
  // The last term is the exact change of the two-term head polynomial between square.hi and the
  // full square: h0 z + h1 z^2 grows by (h0 + h1 (square.hi + z)) * square.lo.
  const Extended small = (Series(z, z * z, rest) + lead.lo) + Horner(square.hi + z, head) * square.lo;
  return x * lead.hi + (parts.hi + (small * x + parts.lo));
}

QRODK_EXT_PATH Extended SmallSinh(const Extended& x) {
  // Zeros and subnormals leave here too, because their exponent reads as the lowest.
  if (Exponent(x) < -5) return kSinhFits.At(x);
  const Split parts = SplitAtPlace<-15>(x);
  const Extended z = x * x;
  const Sum excess = SinhExcess(parts, Series(z, z * z, kSinhRest));
  return (parts.hi + excess.hi) + excess.lo;
}

QRODK_EXT_PATH Extended SmallCosh(const Extended& x) {
  const int exponent = Exponent(x);
  if (exponent < kCoshFits.octicFrom) return kCoshFits.BelowOctic(x);
  const Extended z = x * x;
  const Extended z2 = z * z;
  if (exponent >= -5) return CoshBySeries(SplitAtPlace<-15>(x), Series(z, z2, kCoshRest));
  // The odd and even coefficients run as two short chains in z^2. The term in z is the larger
  // correction and is added last.
  return (1 + Horner<1, 2>(z2, kCoshFits.octic) * z2) + Horner<0, 2>(z2, kCoshFits.octic) * z;
}

// Two series already run side by side here, so each is one chain.
QRODK_EXT_PATH ExtSinhAndCosh SmallSinhCosh(const Extended& x) {
  const int exponent = Exponent(x);
  if (exponent < kTinyExponent) return {TinyResult(x), SmallCosh(x)};
  const Extended z = x * x;
  if (exponent >= -5) {
    const Split parts = SplitAtPlace<-15>(x);
    const Sum excess = SinhExcess(parts, SeriesByHorner(z, kSinhRest));
    return {(excess.lo + excess.hi) + parts.hi, CoshBySeries(parts, SeriesByHorner(z, kCoshRest))};
  }
  // The thresholds of cosh choose the fit for sinh as well. They lie one below those of kSinhFits,
  // so sinh never gets a shorter fit than its own thresholds ask for.
  if (exponent >= kCoshFits.octicFrom) {
    return {x + SeriesByHorner(z, kSinhFits.nonic) * x, 1 + SeriesByHorner(z, kCoshFits.octic)};
  }
  if (exponent >= kCoshFits.quarticFrom) return {kSinhFits.Quintic(x), kCoshFits.Quartic(x)};
  return {x + kSinhFits.cubic * z * x, 1 + kCoshFits.quadratic * z};
}

// ---- From 1/2 on: exponentials ----

constexpr Extended kOneSidedBound = 26.166015625L;  // from here on e^-x is lost beside e^x

// What the steps of ln 2 / 256 leave of x.
Split Remainder(Extended x, ExpSteps steps) {
  // This is slightly more than ln 2 / 256, which is why kStepLo is negative.
  constexpr Extended kStepHi = 0x1.62e42ffp-9L;  // 29 bits, so that count * kStepHi is exact
  constexpr Extended kStepLo = -0x1.718432a1b0e26p-43L;
  const Sum r = FastTwoSum(x - steps.count * kStepHi, steps.count * -kStepLo);
  return {r.hi, r.lo, r.lo + r.hi};
}

// 2^(k + j/256) * (1 + e) / 2
Sum HalfTableExp(int k, int j, Sum e) {
  const Sum row = ExpTablePower(j);
  const Extended scale = SmallPowerOfTwo(k - 1);
  const Sum power = {row.hi * scale, row.lo * scale};
  const Extended product = power.hi * e.hi;
  const Extended hi = power.hi + product;
  // The tail also takes up the rounding error of hi, as (power.hi - hi) + product. That works
  // because |e.hi| is far below 1, so power.hi is the larger term.
  return {hi, ((e.lo * (power.hi + power.lo) + e.hi * power.lo) + ((power.hi - hi) + power.lo)) + product};
}

// e^x / 2 and e^-x / 2, for x in [1/2, kOneSidedBound). They share the even and the odd terms of e^r.
struct HalfExponentials {
  Sum rising, falling;

  // x must not be negative. For x = 1 the count is 369, so k = 1 and j = 113; rising then uses the
  // row for 113 and falling the one for -113. As j runs from -128 to 127, -j can reach 128, and
  // the table needs a row at both ends.
  explicit HalfExponentials(Extended x) {
    const ExpSteps steps = CountExpSteps(x);
    const Split r = Remainder(x, steps);
    const Extended r2 = r.value * r.value;
    const Extended even = Horner<0, 2>(r2, kExpNearZero) * r2;
    // r.lo belongs with the odd terms, since it changes sign with r.
    const Extended odd = Horner<1, 2>(r2, kExpNearZero) * r2 * r.value + r.lo;
    rising = HalfTableExp(steps.k, steps.j, {r.hi, even + odd});
    falling = HalfTableExp(-steps.k, -steps.j, {-r.hi, even - odd});
  }

  Extended Cosh() const {
    const Sum lead = FastTwoSum(rising.hi, falling.hi);
    return lead.hi + ((falling.lo + rising.lo) + lead.lo);
  }
};

QRODK_EXT_PATH Extended SinhByExp(const Extended& x) {
  const auto [rising, falling] = HalfExponentials(ExtAbs(x));
  // The larger operand comes first, as FastTwoSum requires. At x = 1/2 this is about 0.824 - 0.303
  // = 0.521, so little is lost to cancellation.
  const Sum lead = FastTwoSum(rising.hi, -falling.hi);
  return (lead.hi + ((rising.lo - falling.lo) + lead.lo)) * Sign(x);
}

QRODK_EXT_PATH Extended CoshByExp(const Extended& x) { return HalfExponentials(ExtAbs(x)).Cosh(); }

// The reduction and both table products are done once for the two results. The rounding error of
// lead is recovered within the sum.
QRODK_EXT_PATH ExtSinhAndCosh SinhCoshByExp(const Extended& x) {
  const HalfExponentials halves(ExtAbs(x));
  const auto& [rising, falling] = halves;
  const Extended lead = rising.hi - falling.hi;
  return {(((((rising.hi - lead) + rising.lo) - falling.lo) - falling.hi) + lead) * Sign(x), halves.Cosh()};
}

// e^|x| / 2, for |x| from kOneSidedBound on. It stays finite a little longer than e^|x| does.
QRODK_EXT_PATH Extended HalfExp(const Extended& x) {
  constexpr Extended kLastFinite = 0x1.62e9bb80635d81d2p13L;  // 16385 ln 2, rounded down
  // Infinities and NaNs must leave before CountExpSteps, which converts to int. The factor makes
  // an infinity positive.
  if (Exponent(x) == kNonFiniteExponent) return x * Sign(x);
  const Extended magnitude = ExtAbs(x);
  if (magnitude > kLastFinite) return Overflow();
  const ExpSteps steps = CountExpSteps(magnitude);
  const Sum scaled = TableExp(steps.j, Remainder(magnitude, steps));
  // The factors multiply to 2^(k-1). At the upper bound k is 16385, and 2^16384 alone would be
  // outside the format, so 2^32 is applied first.
  return (scaled.hi + scaled.lo) * 0x1p32L * AnyPowerOfTwo(steps.k - 33);
}

// True of NaNs too, which are not compared.
bool IsOneSided(const Extended& x) {
  // Only for 16 <= |x| < 32 does the exponent leave the question open. At the bound, e^-x / e^x is
  // about 2^-75, far below the last of 64 bits.
  const int exponent = Exponent(x);
  return exponent >= 4 && (exponent > 4 || ExtAbs(x) >= kOneSidedBound);
}

// tanh x = 1 - 2q with q = 1 / (e^2x + 1), for x in [1/2, 32).
QRODK_EXT_PATH Extended TanhByExp(const Extended& x) {
  constexpr Extended kPlainBound = 4.699951171875L;  // from here on q is too small for its errors to show
  const ExpSteps steps = CountExpSteps(2 * x);
  const Sum power = ExpTablePower(steps.j);
  const Sum e = ExpMinusOne(Remainder(2 * x, steps));
  // As 2x < 64, k is at most 92, within the limits of SmallPowerOfTwo.
  const Extended scale = SmallPowerOfTwo(steps.k);
  if (x >= kPlainBound) {
    return 1 - 2 / (1 + scale * (((power.hi + power.lo) + CrossTerms(power, e)) + power.hi * e.hi));
  }

  const Split lead = SplitAtPlace<-31>(power.hi + power.hi * e.hi);
  // lead.hi is a multiple of 2^-31, so its scaled value plus 1 is exact, and the rest goes to the
  // tail.
  const Sum divisor = {lead.hi * scale + 1, ((power.lo + CrossTerms(power, e)) + lead.lo) * scale};
  const Split q = SplitAtPlace<-31>(1 / (divisor.lo + divisor.hi));
  // Near x = 1/2, q is about 0.269 and 2q exceeds the result of 0.462, so an error in q would
  // show. Newton's step corrects the quotient.
  return 1 - 2 * ((q.lo - ReciprocalResidual(divisor, q.value) * q.value) + q.hi);
}

}  // namespace

Extended ExtSinh(Extended x) {
  if (Exponent(x) < -1) return SmallSinh(x);
  return IsOneSided(x) ? HalfExp(x) * Sign(x) : SinhByExp(x);
}

Extended ExtCosh(Extended x) {
  if (Exponent(x) < -1) return SmallCosh(x);
  return IsOneSided(x) ? HalfExp(x) : CoshByExp(x);
}

ExtSinhAndCosh ExtSinhCosh(Extended x) {
  if (Exponent(x) < -1) return SmallSinhCosh(x);
  if (!IsOneSided(x)) return SinhCoshByExp(x);
  // The two results differ in sign at most, because e^-x no longer counts.
  const Extended half = HalfExp(x);
  return {half * Sign(x), half};
}

Extended ExtTanh(Extended x) {
  const int exponent = Exponent(x);
  // This test must precede the next one, which would turn a NaN into 1 or -1. An infinity gives
  // exactly 1 or -1, without the inexact flag.
  if (exponent == kNonFiniteExponent) return ext::IsNan(x) ? Quieted(x) : Sign(x);
  if (exponent >= 5) return Inexact(Sign(x));
  // TanhByExp compares x with a positive bound and expects a magnitude, so the sign is put back
  // here. The paths below are odd in x and need no such step.
  if (exponent >= -1) return Sign(x) * TanhByExp(ExtAbs(x));
  return exponent >= -7 ? TanhBySeries(x) : kTanhFits.At(x);
}

}  // namespace qrodk
