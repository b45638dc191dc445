// Piecewise polynomials in a = |x|.
//
// A table has one piece for every a below its kGridStart. From there on the exponent and the leading
// kGridBits fraction bits of a select the piece. A piece holds the coefficients c, and may hold an origin
// that the variable is measured from, and low parts c0Lo and c1Lo.
#pragma once

#include "numeric/abreast.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "numeric/gather.h"
#include "numeric/mask.h"
#include "numeric/polynomial.h"

namespace qrodk {

// Which piece serves x, one number or four of either precision. The last serves whatever lies beyond it.
template <template <class> class Row, size_t Count, class V>
auto PieceNumber(const Row<double> (&/*table*/)[Count], V x) {
  constexpr int kShift = Format<V>::kLeadingFractionBits - Row<double>::kGridBits;
  constexpr uint32_t kBase = (MagnitudeWord(static_cast<LaneType<V>>(Row<double>::kGridStart)) >> kShift) - 1;
  return ClampShort(MagnitudeWord(x) >> kShift, kBase, kBase + Count - 1) - kBase;
}

auto PieceAt(const auto& table, auto x) { return Gather(table, PieceNumber(table, x)); }

template <class V>
V EvaluatePiece(const auto& piece, V a) {
  if constexpr (requires { piece.origin; }) {
    return Horner(a - piece.origin, piece.c);
  } else {
    return Horner(a, piece.c);
  }
}

// c0 + t * (c1 + t * (c2 + ...)), with the two outer steps in double-double.
// c0 must be 0 or outweigh the rest.
template <class V>
HiLo<V> EvaluatePieceInTwoParts(const auto& piece, V a) {
  const V t = a - piece.origin;
  HiLo<V> slope = TwoSum(Horner<2>(t, piece.c) * t, piece.c[1]);
  if constexpr (requires { piece.c1Lo; }) slope.lo = slope.lo + piece.c1Lo;
  const HiLo<V> rise = ShortHeadProduct(WithShortHead(slope), SplitInHalves(t));
  const HiLo<V> sum = FastTwoSum(piece.c[0], rise.hi);
  return {sum.hi, (sum.lo + rise.lo) + piece.c0Lo};
}

// The odd function whose values for |x| the table holds: computed in double precision, in two parts if the
// pieces have a low part, and rounded to the precision of x. The number is x's PieceNumber.
template <class V>
V OddPiecewise(const auto& table, auto number, V x) {
  const auto piece = Gather(table, number);
  if constexpr (requires { piece.c0Lo; }) {
    const auto [hi, lo] = EvaluatePieceInTwoParts(piece, Abs(x));
    return OrSign(hi + lo, SignBit(x));
  } else if constexpr (std::is_same_v<LaneType<V>, float>) {
    return OrSign(Narrow(EvaluatePiece(piece, Widen(Abs(x)))), SignBit(x));
  } else if constexpr (requires { piece.origin; }) {
    return OrSign(HornerOfRows(Abs(x) - piece.origin, table, number), SignBit(x));
  } else {
    return OrSign(EvaluatePiece(piece, Abs(x)), SignBit(x));
  }
}

auto OddPiecewise(const auto& table, auto x) { return OddPiecewise(table, PieceNumber(table, x), x); }

}  // namespace qrodk
