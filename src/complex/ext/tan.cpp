// The tangent in extended precision: tan r in the even quadrants, -cot r in the odd ones.
#include "complex/ext/ext.h"
#include "complex/ext/trig.h"
#include "complex/tables/ext_trig.h"

namespace qrodk {
namespace {

using namespace ext;

constexpr OddFits kTanFits = {
    .quinticFrom = -19,
    .nonicFrom = -12,
    .cubic = 0x1.5555555556666888p-2L,
    .quintic = {0x1.5555555555554e6cp-2L, 0x1.1111117f98d6ba34p-3L},
    .nonic = {0x1.5555555555555556p-2L, 0x1.1111111111111112p-3L, 0x1.ba1ba1ba1b46f5aap-5L,
              0x1.664f5aa9c95c82bap-6L},
};

// x - octants * pi/4. The tail is the sum of the rounding errors of all subtractions but the last.
template <size_t N>
Sum Subtract(Extended x, Extended octants, const Extended (&quarterPi)[N]) {
  // The first difference carries no error term: x and octants * quarterPi[0] are close enough for
  // it to be exact, as long as octants comes from the quadrant nearest to x.
  Sum r = FastTwoSum(x - octants * quarterPi[0], octants * -quarterPi[1]);
#pragma GCC unroll 2
  // With three parts the loop does not run; with five it takes parts 2 and 3.
  for (size_t i = 2; i < N - 1; ++i) {
    const Sum next = FastTwoSum(r.hi, octants * -quarterPi[i]);
    r = {next.hi, next.lo + r.lo};
  }
  return {r.hi - octants * quarterPi[N - 1], r.lo};
}

// Needs a finite x >= 0.
Quadrants Reduce(Extended x, int exponent) {
  // This test comes first because NearestQuadrant converts to int and holds only below 2^30.
  if (exponent >= kHugeExponent) return ReduceHuge<16>(x);
  const int quadrant = NearestQuadrant(x);
  if (quadrant == 0) {
    const Split parts = SplitToBits<16>(x);
    return {0, {parts.hi, parts.lo}};
  }
  // A quadrant is two octants. For x = 1, NearestQuadrant gives (1 + 1) >> 1 = 1, so r = 1 - pi/2,
  // about -0.571.
  return {static_cast<uint32_t>(quadrant), exponent < kFivePartExponent
                                               ? Subtract(x, 2 * quadrant, kQuarterPiInThree)
                                               : Subtract(x, 2 * quadrant, kQuarterPiInFive)};
}

// ---- |r| < pi/64 ----

// tan(r) / r - 1
Extended TanExcess(Sum r) {
  constexpr Extended kSeries[] = {0x1.5555555555555556p-2L, 0x1.1111111111111378p-3L,
                                  0x1.ba1ba1ba1aebd04ep-5L, 0x1.664f488c94b7db0ap-6L,
                                  0x1.226df7f28a070186p-7L, 0x1.d8359bf46ef903eep-9L};
  const Extended z = (r.hi + r.lo) * (r.hi + r.lo);
  return Series(z, z * z, kSeries);
}

// tan r = r + r * excess. The excess is below 0.001 here, so r.hi is the larger operand, as
// FastTwoSum requires.
Extended SmallTan(Sum r) {
  const Extended excess = TanExcess(r);
  const Sum lead = FastTwoSum(r.hi, r.hi * excess);
  return lead.hi + ((r.lo + r.lo * excess) + lead.lo);
}

Extended SmallMinusCot(Sum r) {
  // (1/r - cot r) / r, in r^2
  constexpr Extended kC[] = {0x1.5555555555555556p-2L,  0x1.6c16c16c16c16c18p-6L,  0x1.1566abc01155fac6p-9L,
                             0x1.bbd779337f552468p-13L, 0x1.66a8ee053de8e126p-16L, 0x1.22b6d9d5bd83c6eap-19L};
  const Extended rounded = r.hi + r.lo;
  const Extended z = rounded * r.hi + rounded * r.lo;
  const Extended series = rounded * z * Horner<1, 2>(z * z, kC) + rounded * Horner<0, 2>(z * z, kC);
  const Extended q = 1 / rounded;
  // With the residual r * q - 1, 1/r is nearly q - q * residual. The large -q is added last, so
  // that the small terms are summed first.
  return (series + q * ReciprocalResidual(r, q)) - q;
}

// ---- a + r, where a is in the table and t = tan r ----

struct Tangents {
  Sum tan, cot, sum;
};

// tan(a + r) = tan a + (tan a + cot a) * t / (cot a - t)
Extended TableTan(const Tangents& a, Sum r) {
  const Extended excess = TanExcess(r);
  const Sum rough = {r.hi + excess * r.hi, r.lo + r.lo * excess};
  // The product a.sum.hi * tHi gets no error term, so tHi is kept to 16 bits; tLo takes up what is
  // cut off.
  const Extended tHi = SplitToBits<16>(rough.hi + rough.lo).hi;
  const Extended tLo = (rough.hi - tHi) + rough.lo;
  const Sum dividend = {a.sum.hi * tHi, (tHi + tLo) * a.sum.lo + a.sum.hi * tLo};
  const Sum divisor = {a.cot.hi - tHi, a.cot.lo - tLo};
  const Extended q = 1 / (divisor.hi + divisor.lo);
  const Extended correction = ReciprocalResidual(divisor, q) * q * (dividend.hi + dividend.lo);
  return (a.tan.hi + q * dividend.hi) + (a.tan.lo + (q * dividend.lo - correction));
}

// -cot(a + r) = -cot a + (tan a + cot a) * t / (tan a + t)
Extended TableMinusCot(const Tangents& a, Sum r) {
  // r.hi serves as the head of t, and tLo holds all the rest of tan r.
  const Extended tLo = r.lo + (r.hi + r.lo) * TanExcess(r);
  const Sum dividend = FastTwoSum(a.sum.hi * r.hi, (r.hi + tLo) * a.sum.lo + a.sum.hi * tLo);
  const Sum divisor = {r.hi + a.tan.hi, tLo + a.tan.lo};
  const Extended q = 1 / (divisor.hi + divisor.lo);
  return (dividend.hi + dividend.lo) * (q - ReciprocalResidual(divisor, q) * q) - (a.cot.hi + a.cot.lo);
}

Extended TanInQuadrant(Quadrants x) {
  constexpr Extended kInvStep = 0x1.45f306dc9c882a54p4L;  // 64 / pi
  constexpr Extended kStepHi = 0x1.921fb544p-5L;
  constexpr Extended kStepLo = 0x1.0b4611a626331p-39L;

  // The tangent has period pi, so the parity of the count is enough.
  const bool odd = (x.count & 1) != 0;
  // The conversion truncates, so r keeps the sign of a and tan a + t cannot cancel. For x = 1 the
  // reduced -0.571 gives -11.63, hence j = -11, row 5 and r near -0.031.
  const int j = static_cast<int>((x.r.hi + x.r.lo) * kInvStep);
  if (j == 0) return odd ? SmallMinusCot(x.r) : SmallTan(x.r);
  const auto& row = ExtTanTable[16 + j];
  const Tangents a = {FromTable(row.tanHi, row.tanLo), FromTable(row.cotHi, row.cotLo),
                      FromTable(row.sumHi, row.sumLo)};
  // kStepHi has at most 33 bits and |j| is at most 16, so j * kStepHi is exact.
  const Sum r = {x.r.hi - j * kStepHi, x.r.lo - j * kStepLo};
  return odd ? TableMinusCot(a, r) : TableTan(a, r);
}

}  // namespace

QRODK_EXT_PATH Extended ExtTan(Extended x) {
  const int exponent = Exponent(x);
  if (exponent == kNonFiniteExponent) return OutsideDomain(x);
  // The tangent is odd, so the reduction sees |x| and the sign is put back afterwards. Non-finite
  // arguments would pass this test too, so they must have left before it.
  if (exponent >= -10) return Sign(x) * TanInQuadrant(Reduce(ExtAbs(x), exponent));
  const bool cubic = exponent >= kTinyExponent && exponent < kTanFits.quinticFrom;
  return cubic ? x + kTanFits.cubic * (x * x) * x : kTanFits.At(x);
}

}  // namespace qrodk
