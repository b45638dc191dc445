// The arc sine and the arc cosine in extended precision. Below 1/2 the arc sine is a series; from there on,
// acos x = 2 asin(sqrt((1 - x) / 2)) leads back to it.
#include "complex/ext/ext.h"
#include "complex/ext/series.h"

namespace qrodk {
namespace {

using namespace ext;

// The head has just 31 significant bits, which leaves room within 64 to subtract a short-headed
// number from it exactly, as SmallAcos does.
constexpr Sum kHalfPi = {0x1.921fb544p0L, 0x1.0b4611a62633145cp-34L};
constexpr Sum kPi = {2 * kHalfPi.hi, 2 * kHalfPi.lo};

constexpr OddFits kAsinFits = {
    .quinticFrom = -18,
    .nonicFrom = -12,
    .cubic = 0x1.555555555f155556p-3L,
    .quintic = {0x1.5555555555551f36p-3L, 0x1.33333449c57d3ep-4L},
    .nonic = {0x1.555555555555555p-3L, 0x1.333333333346a246p-4L, 0x1.6db6db53a44cb9fep-5L,
              0x1.f1d5a7783ab912fcp-6L},
};

// asin(x) / x - 1, for |x| <= 1/2.
Sum AsinExcess(Split x) {
  // In x^2. Below 1/4 only the first coefficient needs a head.
  constexpr HeadedSeries<18> kSeries = {
      {0x1.554p-3L, 0x1.334p-4L},
      {0x1.5555555555554d86p-15L, -0x1.99999999996021bap-17L, 0x1.6db6db6db6d8ccbcp-5L,
       0x1.f1c71c71c9251a44p-6L, 0x1.6e8ba2e83f62a8bp-6L, 0x1.1c4ec4ff863c182ap-6L, 0x1.c9999562bed8a7f6p-7L,
       0x1.7a87dd814261ac58p-7L, 0x1.3fd9364a0ba25006p-7L, 0x1.1329f09967af91d2p-7L, 0x1.db34c89732edd7e4p-8L,
       0x1.c1975e4f1fc30b56p-8L, 0x1.db409a12cbd665aap-9L, 0x1.b36fb1274490aea2p-7L,
       -0x1.2b87299636fc74c8p-6L, 0x1.95ae7c45e051e23ep-5L, -0x1.b4c5f776b4586894p-5L,
       0x1.4e135756b82a88b6p-5L}};
  // Added to the first entry of kShortRest this makes 1/6, the leading coefficient. Its 11 bits
  // leave the product with a short z.hi room to be exact.
  constexpr Extended kShortHead = 0x1.554p-3L;
  constexpr Extended kShortRest[] = {
      0x1.555555555555548ap-15L, 0x1.3333333333333388p-4L, 0x1.6db6db6db6da8984p-5L, 0x1.f1c71c71c85d731ap-6L,
      0x1.6e8ba2e8336ed38cp-6L,  0x1.1c4ec510a47b36cap-6L, 0x1.c9998c7a30b76bdp-7L,  0x1.7a8925f992cd42ccp-7L,
      0x1.3fbb56b43dabade4p-7L,  0x1.14ea16be9bdf52f6p-7L, 0x1.bab457d7cf22fe78p-8L, 0x1.32214da78943851p-7L};

  const Split z = Square(x);
  if (ExtAbs(x.value) >= 0.25L) return RoundTail(kSeries.At(z));
  return {z.hi * kShortHead, z.lo * kShortHead + Series(z.value, Square(z).value, kShortRest)};
}

// asin x - x.hi
Sum AsinBeyondHead(Split x) {
  const Sum s = AsinExcess(x);
  // This expands x * (1 + s) - x.hi. The product of the heads stands alone, and x.lo joins the
  // cross terms in the tail.
  return {s.hi * x.hi, x.lo + (x.value * s.lo + x.lo * s.hi)};
}

// sqrt((1 - |x|) / 2), improved by Newton's step: the sine of half of acos |x|.
Split HalfAngleSine(Extended x) {
  // Both operations are exact for 1/2 <= |x| < 1. An |x| of 1 must not come here, since the
  // division below would then be 0/0.
  const Extended square = (1 - ExtAbs(x)) * 0.5L;
  const Split root = SplitToBits<12>(ExtSqrt(square));
  // root.hi + lo equals (root + square / root) / 2. The correction goes wholly into the tail, so
  // the head keeps its 12 bits.
  const Extended lo = (root.lo + (square - root.value * root.hi) / root.value) * 0.5L;
  return {root.hi, lo, root.hi + lo};
}

// angle - factor * asin x
Extended MinusAsin(Sum angle, Extended factor, Split x) {
  const Sum excess = AsinBeyondHead(x);
  const Extended hi = factor * (excess.hi + x.hi);
  const Extended lead = angle.hi - hi;
  // The inner differences recover what rounding took from angle.hi - hi.
  return lead + (((angle.lo - hi) - (lead - angle.hi)) - factor * excess.lo);
}

// Nothing is subtracted from a multiple of pi here, so the result stays accurate in proportion as
// x nears 1 and acos x nears 0.
Extended TwiceAsin(Split x) {
  const Sum excess = AsinBeyondHead(x);
  const Extended lead = excess.hi + x.hi;
  return (lead + ((excess.lo + excess.hi) - (lead - x.hi))) * 2;
}

// 1/2 <= |x| < 1
QRODK_EXT_PATH Extended AsinByRoot(const Extended& x) {
  return MinusAsin(kHalfPi, 2, HalfAngleSine(x)) * Sign(x);
}

// For x = -1/2 the half-angle sine is 1/2 and the result pi - 2 * pi/6 = 2 pi/3. For x = 1/2 it is
// 2 * pi/6 = pi/3.
QRODK_EXT_PATH Extended AcosByRoot(const Extended& x) {
  return ext::IsNegative(x) ? MinusAsin(kPi, 2, HalfAngleSine(x)) : TwiceAsin(HalfAngleSine(x));
}

// 2^-7 <= |x| < 1/2
QRODK_EXT_PATH Extended AsinBySeries(const Extended& x) {
  const Split parts = SplitToBits<12>(x);
  return TimesOnePlus(parts, AsinExcess(parts));
}

QRODK_EXT_PATH Extended AcosBySeries(const Extended& x) { return MinusAsin(kHalfPi, 1, SplitToBits<12>(x)); }

// |x| < 2^-7
QRODK_EXT_PATH Extended SmallAsin(const Extended& x) { return kAsinFits.At(x); }

QRODK_EXT_PATH Extended SmallAcos(const Extended& x) {
  const int exponent = Exponent(x);
  // Below 2^-75, zeros included, x serves as its own arc sine.
  if (exponent < kAsinFits.nonicFrom)
    return (kHalfPi.lo - (exponent < kTinyExponent ? x : SmallAsin(x))) + kHalfPi.hi;
  const Split parts = SplitToBits<32>(x);
  // With an exponent of at least -12, a 32-bit head ends no lower than 2^-43, so the first
  // difference is exact.
  return (kHalfPi.hi - parts.hi) + (kHalfPi.lo - (kAsinFits.NonicExcess(x) * x + parts.lo));
}

}  // namespace

// Zeros and subnormals have the lowest exponent and take the first path. Infinities and NaNs have
// the highest and reach the last line.
Extended ExtAsin(Extended x) {
  const int exponent = Exponent(x);
  if (exponent < -7) return SmallAsin(x);
  if (exponent < -1) return AsinBySeries(x);
  if (exponent < 0) return AsinByRoot(x);
  return ExtAbs(x) == 1 ? x * Inexact(kExtPi / 2) : OutsideDomain(x);
}

Extended ExtAcos(Extended x) {
  const int exponent = Exponent(x);
  if (exponent < -7) return SmallAcos(x);
  if (exponent < -1) return AcosBySeries(x);
  if (exponent < 0) return AcosByRoot(x);
  if (x == 1) return 0;
  return x == -1 ? Inexact(kExtPi) : OutsideDomain(x);
}

}  // namespace qrodk
