// What the inverse tangents of one and of two arguments share. All of them find the angle of a point (x, y)
// of the first quadrant from an odd polynomial in a small ratio r; atan a is the angle of (1, a).
#pragma once

#include "numeric/gather.h"
#include "numeric/mask.h"
#include "numeric/polynomial.h"
#include "numeric/tables/atan.h"
#include "numeric/x87.h"

namespace qrodk {

// The angle of any point, with the IEEE results for zeros, infinities and NaNs.
template <Scalar T>
T X87Angle(T y, T x) {
  return static_cast<T>(x87::Atan2(x87::Load(y), x87::Load(x)));
}

// atan r = r * (c[0] + c[1] r^2 + c[2] r^4 + ...), in two chains.
template <class V>
V AtanPolynomial(V r, const auto& c) {
  const V r2 = r * r;
  return r * Polynomial(r2, r2 * r2, c);
}

// atan r - r = r * (c[0] r^2 + c[1] r^4 + ...), in two chains.
template <class V>
V AtanMinusIdentity(V r, const auto& c) {
  const V r2 = r * r;
  return r * Series(r2, r2 * r2, c);
}

// ---- Sectors ----
//
// The quadrant is cut into sectors, each about a ray of slope c. The angle of (x, y) is atan c + atan r with
// r = (y - c x) / (x + c y); in the last sector, about the vertical, it is pi/2 + atan(-x / y).

template <class V>
struct AtanSector : AtanRow<V> {
  Mask32x4 vertical;

  V Numerator(V y, V x) const { return Select(vertical, LaneType<V>{}, y) - this->centre * x; }
  V Denominator(V y, V x) const { return Select(vertical, LaneType<V>{}, x) + this->centre * y; }
  V Ratio(V y, V x) const { return Numerator(y, x) / Denominator(y, x); }
};

// An angle as hi + lo + atan r.
template <class V>
struct SectorAngle {
  V hi, lo, r;
};

// `above` has a mask for each border, from the lowest up, of the lanes that lie above it.
template <class T, size_t Rows, class... Mask>
AtanSector<Vector<T, 4>> FindAtanSector(const AtanRow<T> (&table)[Rows], Mask... above) {
  static_assert(sizeof...(above) == Rows - 1);
  return {Gather(table, -(above + ...)), std::array{above...}.back()};
}

// The sectors of double precision, in which |r| is at most about 7/16. Only high words are compared.
inline AtanSector<F64x4> FindAtanSector(F64x4 y, F64x4 x) {
  const auto above = [=](double slope) { return Signed(HighWord(y)) > Signed(HighWord(slope * x)); };
  return FindAtanSector(AtanTable_64f, above(7.0 / 16), above(11.0 / 16), above(19.0 / 16), above(39.0 / 16));
}

// An angle of one of those sectors, to 26 bits.
inline F64x4 SumAngle_64f_A26(const SectorAngle<F64x4>& angle) {
  constexpr double kC[] = {-0x1.555540da51cb9p-2, 0x1.998d8bcc8fe69p-3, -0x1.23687c538bda2p-3,
                           0x1.ad831bd486d98p-4, -0x1.dbca6813ceb52p-5};
  return (AtanMinusIdentity(angle.r, kC) + angle.r) + angle.hi;
}

}  // namespace qrodk
