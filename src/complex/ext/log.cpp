// The logarithm, and the logarithm of 1 + x, in extended precision.
#include "complex/ext/ext.h"
#include "complex/ext/log.h"

namespace qrodk {
namespace {

using namespace ext;

QRODK_EXT_PATH Extended LogOfNormal(const Extended& x, int shift = 0) {
  return TableLog(ReduceLog<-31>(x, shift));
}

// x = 1 + f with |f| up to about 2^-4, where the terms of the table logarithm would cancel.
QRODK_EXT_PATH Extended LnNearOne(const Extended& x) {
  // (ln(1 + f) - f) / f^2 for |f| < 2^-15
  constexpr Extended kQuintic[] = {-0.5L, 0x1.5555555555582aa4p-2L, -0x1.ffffffff80095d14p-3L,
                                   0x1.999599a4befdf354p-3L};
  // ln(1 + f) / f - 1
  constexpr HeadedSeries<14> kSeries = {
      {-0.5L, 0x1.554p-2L},
      {-0x1.3e51d45a5befcc8cp-75L, 0x1.5555555555555b8cp-14L, -0x1.ffffffffffffffd4p-3L,
       0x1.999999999999846cp-3L, -0x1.5555555555571eaap-3L, 0x1.2492492493494188p-3L,
       -0x1.fffffffffe146e2ap-4L, 0x1.c71c71bb782ea9ep-4L, -0x1.9999990207afc0dcp-4L,
       0x1.745d3439d023a60ap-4L, -0x1.5558579c2467163p-4L, 0x1.3b0c445af4c91588p-4L, -0x1.20668a14a313ac6p-4L,
       0x1.b47d6e7e4a137b6ep-5L}};

  const Extended f = x - 1;
  if (f >= -0x1p-16L && f < 0x1p-15L) return f + Polynomial(f, f * f, kQuintic) * (f * f);
  const Split parts = SplitToBits<12>(f);
  const Sum s = kSeries.At(parts);
  const Extended product = parts.hi * s.hi;
  const Extended small = (((s.hi + s.lo) * parts.lo + parts.hi * s.lo) + parts.lo) + product;
  const Extended lead = parts.hi + product;
  return lead + ((parts.hi - lead) + small);
}

QRODK_EXT_PATH Extended UnusualLn(const Extended& x) {
  if (ext::IsZero(x)) return Pole(-1);
  if (ext::IsNegative(x)) return OutsideDomain(x);
  return Exponent(x) == kNonFiniteExponent ? Quieted(x) : LogOfNormal(x * 0x1p75L, -75);
}

// 2^-14 <= |x| < 2^-4
QRODK_EXT_PATH Extended Log1pBySeries(const Extended& x) {
  // ln(1 + x) / x - 1 = -x/2 + kThird x^2 + Series(x, kRest)
  constexpr Extended kThird = 0x1.554p-2L;
  constexpr Extended kRest[] = {
      -0x1.e6aad7dbe68e7036p-71L, 0x1.5555555555555c16p-14L, -0x1.fffffffffffffb9p-3L,
      0x1.99999999999989b6p-3L,   -0x1.555555555585354cp-3L, 0x1.2492492492bc7b0ap-3L,
      -0x1.fffffffe3849dcep-4L,   0x1.c71c71c3ddee51acp-4L,  -0x1.99999df2af3dc356p-4L,
      0x1.745d1daa7ba836f8p-4L,   -0x1.554fa61d6f1e8654p-4L, 0x1.3b0cab2c5d37f06ap-4L,
      -0x1.2859e38e0d431cd2p-4L,  0x1.151a2f107dd7ff5cp-4L};

  const Split parts = SplitToBits<12>(x);
  const Split z = Square(parts);
  const Extended even = Horner<1, 2>(z.value, kRest) * z.value;
  const Extended odd = Horner<0, 2>(z.value, kRest) * x;
  const Sum s = {-0.5L * parts.hi + kThird * z.hi, ((-0.5L * parts.lo + even) + odd) + kThird * z.lo};
  const Sum lead = FastTwoSum(parts.hi, parts.hi * s.hi);
  return lead.hi + (((s.lo * x + s.hi * parts.lo) + parts.lo) + lead.lo);
}

// |x| < 2^-14
QRODK_EXT_PATH Extended SmallLog1p(const Extended& x, int exponent) {
  // Fits of ln(1 + x) / x - 1, named after the degree that they give ln(1 + x).
  constexpr Extended kQuintic[] = {-0x1.ffffffffffffffcap-2L, 0x1.55555555555554dep-2L,
                                   -0x1.0000000d5555554p-2L, 0x1.999999b99a71dbaap-3L};
  constexpr Extended kCubic[] = {-0x1.0000000000002p-1L, 0x1.555555555555a222p-2L};

  if (exponent >= -25) return x + Series(x, x * x, kQuintic) * x;
  if (exponent >= -38) return x + SeriesByHorner(x, kCubic) * x;
  return exponent >= kTinyExponent ? x - 0.5L * x * x : TinyResult(x);
}

// 1 + x in two parts: the 1 joins the part of x that has room for it.
Sum OnePlus(Extended x, int exponent) {
  if (exponent < 32) {
    const Split parts = SplitToBits<16>(x);
    return {1 + parts.hi, parts.lo};
  }
  const Split parts = SplitToBits<40>(x);
  return {parts.hi, parts.lo + 1};
}

QRODK_EXT_PATH Extended Log1pByTable(const Extended& x, int exponent) {
  return TableLog(ReduceLog(OnePlus(x, exponent)));
}

}  // namespace

Extended ExtLn(Extended x) {
  if (Rarely(!IsPositiveNormal(x))) return UnusualLn(x);
  if (x >= 1 - 0x1p-5L && x < 1 + 0x1p-4L + 0x1p-15L) return LnNearOne(x);
  return LogOfNormal(x);
}

Extended ExtLog1p(Extended x) {
  const int exponent = Exponent(x);
  if (exponent < -14) return SmallLog1p(x, exponent);
  if (exponent < -4) return Log1pBySeries(x);
  if (exponent < (ext::IsNegative(x) ? -1 : 74)) return Log1pByTable(x, exponent);
  // From -1/2 down the sum is exact or negative, and from 2^74 up the 1 is lost. It is not near 1.
  return ExtLn(1 + x);
}

}  // namespace qrodk
