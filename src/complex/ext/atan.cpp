// The arc tangents in extended precision: atan t = atan c + atan q with q = (t - c) / (1 + t c), where c is
// the multiple of 1/128 nearest to t, so that |q| <= 1/256.
#include <algorithm>

#include "complex/ext/ext.h"
#include "complex/ext/series.h"
#include "complex/tables/ext_atan.h"

namespace qrodk {
namespace {

using namespace ext;

constexpr OddFits kAtanFits = {
    .quinticFrom = -18,
    .nonicFrom = -12,
    .cubic = -0x1.5555555545555556p-2L,
    .quintic = {-0x1.555555555554b956p-2L, 0x1.999997750752b25cp-3L},
    .nonic = {-0x1.555555555555552p-2L, 0x1.99999999993751c6p-3L, -0x1.249248f92b0dd0e6p-3L,
              0x1.c70a43b3b2644758p-4L},
};

constexpr int kRightAngleRow = 256;

Sum TableAngle(int row) { return FromTable(AtanAngleTable[row].hi, AtanAngleTable[row].lo); }

// 1/d with a head of Count bits. The tail includes Newton's correction; the value does not.
template <int Count>
Split Reciprocal(Sum d) {
  const Split q = SplitToBits<Count>(1 / (d.hi + d.lo));
  return {q.hi, q.lo - ReciprocalResidual(d, q.value) * q.value, q.value};
}

Sum AtanOfSmall(Sum q) {
  const Extended rounded = q.hi + q.lo;
  return {q.hi, kAtanFits.NonicExcess(rounded) * rounded + q.lo};
}

// ---- One argument ----

Extended TableAnglePlusAtan(int row, Sum dividend, Sum divisor) {
  const Split reciprocal = Reciprocal<16>(divisor);
  const Sum rest = AtanOfSmall(
      {reciprocal.hi * dividend.hi, dividend.lo * reciprocal.value + reciprocal.lo * dividend.hi});
  const Sum angle = TableAngle(row);
  const Split lead = SplitToBits<32>(rest.hi + angle.hi);
  return (rest.lo + (lead.lo + angle.lo)) + lead.hi;
}

// 2^-7 <= x < 1
Extended AtanBelowOne(Split x) {
  const Extended n = NearestInteger(128 * x.value);
  const Extended c = n / 128;
  const Split dividend = SplitToBits<16>(x.value - c);
  return TableAnglePlusAtan(static_cast<int>(n), {dividend.hi, dividend.lo}, {x.hi * c + 1, x.lo * c});
}

// 1 <= x < 2^11. With c near 1/x, atan x = (pi/2 - atan c) + atan((x c - 1) / (x + c)).
Extended AtanAboveOne(Split x) {
  const Extended n = NearestInteger(128 / x.value);
  const Extended c = n / 128;
  const Split divisor = SplitToBits<16>(c + x.hi);
  return TableAnglePlusAtan(kRightAngleRow - static_cast<int>(n), {c * x.hi - 1, x.lo * c},
                            {divisor.hi, x.lo + divisor.lo});
}

// ---- Two arguments ----

// A point as seen from the nearer axis, which lies at 0, pi/2 or pi, or at minus that for a point below the
// real line. Its angle is that of the axis plus atan(across / along). The coordinates keep their signs, so
// that the result need not wait for one to be applied.
struct FromAxis {
  int axisRow;
  bool below;
  Extended across, along;
};

// For a ratio of at least 2^-13.
Extended AngleByTable(FromAxis point) {
  const Extended c = SplitAtPlace<-7>(point.across / point.along).hi;
  const int n = static_cast<int>(128 * c);
  const Split a = SplitToBits<16>(point.across);
  const Split b = SplitToBits<16>(point.along);
  const Sum dividend = {a.hi - c * b.hi, a.lo - c * b.lo};
  const Split reciprocal = Reciprocal<16>({c * a.hi + b.hi, c * a.lo + b.lo});
  const Sum rest = AtanOfSmall({reciprocal.hi * dividend.hi,
                                reciprocal.lo * (dividend.hi + dividend.lo) + reciprocal.hi * dividend.lo});

  const Sum angle = TableAngle(point.axisRow + (point.below ? -n : n));
  const Extended sign = MinusOneIf(point.below);
  return (sign * angle.lo + rest.lo) + (sign * angle.hi + rest.hi);
}

// For a ratio below 2^-12.
Extended AngleNearAxis(FromAxis point) {
  const Extended ratio = point.across / point.along;
  if (point.axisRow != 0) {
    const Sum axis = TableAngle(point.axisRow);
    const Extended sign = MinusOneIf(point.below);
    return (sign * axis.lo + kAtanFits.Nonic(ratio)) + sign * axis.hi;
  }
  const Split divisor = SplitToBits<32>(point.along);
  const Split reciprocal = Reciprocal<32>({divisor.hi, divisor.lo});
  return kAtanFits.NonicExcess(ratio) * ratio + (reciprocal.lo + reciprocal.hi) * point.across;
}

template <auto Angle>
QRODK_EXT_PATH Extended AngleFromAxis(const Extended& y, const Extended& x) {
  const bool steep = ExtAbs(y) >= ExtAbs(x);
  const int axisRow = kRightAngleRow * (steep ? 1 : (ext::IsNegative(x) ? 2 : 0));
  return Angle({axisRow, ext::IsNegative(y), steep ? -x : y, steep ? y : x});
}

// For a point in the upper half plane that has a zero or an infinite coordinate.
Extended SpecialAngle(const Extended& y, const Extended& x) {
  constexpr Extended kThreeQuarterPi = 0x1.2d97c7f3321d235p1L;
  const bool left = ext::IsNegative(x);
  if (ext::IsZero(y) || ExtAbs(x) > y) return left ? Inexact(kExtPi) : 0;
  if (ExtAbs(x) < y) return Inexact(kExtPi / 2);
  return Inexact(left ? kThreeQuarterPi : kExtPi / 4);
}

// Beyond 2^+-8191, the splits and products could leave the range.
constexpr int kExtremeExponent = 8192;

// The angle lies within 2^-75 of an axis.
constexpr int kLargestExponentGap = 75;

QRODK_EXT_PATH Extended UnusualAtan2(const Extended& y, const Extended& x) {
  const int larger = std::max(Exponent(x), Exponent(y));
  const int smaller = std::min(Exponent(x), Exponent(y));
  if (ext::IsNan(x) || ext::IsNan(y)) return x * y;
  if (larger == kNonFiniteExponent || ext::IsZero(x) || ext::IsZero(y))
    return Sign(y) * SpecialAngle(ExtAbs(y), x);
  if (larger <= -kExtremeExponent) return ExtAtan2(y * 0x1p8192L, x * 0x1p8192L);
  if (smaller >= kExtremeExponent) return ExtAtan2(y * 0x1p-8192L, x * 0x1p-8192L);

  if (Exponent(y) > Exponent(x)) return Sign(y) * Inexact(kExtPi / 2);
  if (ext::IsNegative(x)) return Sign(y) * Inexact(kExtPi);
  const Extended ratio = y / x;
  if (Exponent(ratio) == kSubnormalExponent) Underflow();
  return Inexact(ratio);
}

}  // namespace

QRODK_EXT_PATH Extended ExtAtan(Extended x) {
  const int exponent = Exponent(x);
  if (exponent < -7) return kAtanFits.At(x);
  if (exponent < 0) return Sign(x) * AtanBelowOne(SplitToBits<16>(ExtAbs(x)));
  if (exponent < 11) return Sign(x) * AtanAboveOne(SplitToBits<16>(ExtAbs(x)));
  if (exponent < 65) return Sign(x) * (kExtPi / 2 - kAtanFits.Quintic(1 / ExtAbs(x)));
  return ext::IsNan(x) ? Quieted(x) : Sign(x) * Inexact(kExtPi / 2);
}

Extended ExtAtan2(Extended y, Extended x) {
  const int larger = std::max(Exponent(x), Exponent(y));
  const int smaller = std::min(Exponent(x), Exponent(y));
  const int gap = larger - smaller;
  if (Rarely(gap > kLargestExponentGap || larger <= -kExtremeExponent || smaller >= kExtremeExponent)) {
    return UnusualAtan2(y, x);
  }
  return gap <= 12 ? AngleFromAxis<AngleByTable>(y, x) : AngleFromAxis<AngleNearAxis>(y, x);
}

}  // namespace qrodk
