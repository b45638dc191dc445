// The steps that the real and the complex logarithms share.
//
// With x = 2^k * m, log x = k * log 2 + log m. A table has a row for each of the evenly spaced points from 1
// to 2, and the row nearest to m leaves only the logarithm of a number close to 1 to a polynomial.
#pragma once

#include "numeric/double_double.h"
#include "numeric/gather.h"
#include "numeric/tables/log.h"

namespace qrodk::logarithm {

// ln(1 + r) / r for 1 + r between sqrt(1/2) and sqrt(2), which needs no table.
inline constexpr float kLnSlope_32f_A11[] = {0x1.fffb06p-1f, -0x1.ff59fp-2f, 0x1.589e54p-2f, -0x1.172256p-2f,
                                             0x1.6c478p-3f};

// (ln(1 + r) - r) / r^2 for the r that LnTable_32f_A24 leaves.
inline constexpr float kLnCurvature_32f_A24[] = {-0.5f, 0x1.555556p-2f, -0.25f};

// The high part has 42 bits, so that its product with an exponent is exact.
inline constexpr HiLo<double> kLn2_64f = {0x1.62e42fefa38p-1, 0x1.ef35793c7673p-45};

// The k for which x / 2^k lies in [lowest, 2 * lowest).
template <class V>
auto IntegerExponent(V x, LaneType<V> lowest = 1) {
  return Signed(LeadingWord(x) - LeadingWord(lowest)) >> Format<V>::kLeadingFractionBits;
}

template <class V>
V Exponent(V x, LaneType<V> lowest = 1) {
  const auto k = IntegerExponent(x, lowest);
  if constexpr (sizeof lowest == 4) {
    return ToFloat(k);
  } else {
    return ToDouble(k);
  }
}

// The number of the point nearest to x's significand; a tie goes up.
template <class Row, size_t Rows, class V>
auto NearestPoint(const Row (&/*table*/)[Rows], V x) {
  constexpr uint32_t kUnit = 1 << Format<V>::kLeadingFractionBits;
  constexpr uint32_t kStep = kUnit / (Rows - 1);
  return (LeadingWord(x) % kUnit + kStep / 2) / kStep;
}

auto NearestRow(const auto& table, auto x) { return Gather(table, NearestPoint(table, x)); }

// x's significand less that point, exactly.
template <class Row, size_t Rows, class V>
V PastNearestPoint(const Row (&/*table*/)[Rows], V x) {
  constexpr typename Format<V>::Word kStep = (Format<V>::kFractionMask + 1) / (Rows - 1);
  const V m = Significand(x);
  return m - FromBits((Bits(m) + kStep / 2) & -kStep);
}

// k * log 2 plus the row's logarithm. The high parts are short enough for theirs to be exact.
template <class V>
HiLo<V> TabledPart(V k, HiLo<LaneType<V>> logOf2, const LogRow<V>& row) {
  return {k * logOf2.hi + row.hi, k * logOf2.lo + row.lo};
}

// A table of the points halfway between those of a grid, so that the leading fraction bits are the row.
namespace midpoint {

inline constexpr HiLo<double> kLn2 = {0x1.62e42feep-1, 0x1.a39ef35793c76p-33};

// (ln(1 + r) - r) / r^2
inline constexpr double kCurvature[] = {-0.5, 0x1.555555554d0dfp-2, -0x1.ffffffffe169dp-3,
                                        0x1.999a24cdb6abcp-3, -0x1.5555f7bd1fcd4p-3};

template <class V>
LogRow<V> RowOf(V x) {
  return Gather(LnMidpointTable_64f, HighWord(x) >> 12 & 255);
}

}  // namespace midpoint
}  // namespace qrodk::logarithm
