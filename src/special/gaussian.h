// What Erfc and CdfNorm share. Each has a tail e^(-rate * a^2) * R(a), where a = |x| and R falls slowly
// enough for a piecewise polynomial, and on the other side of 0 is a constant minus that tail.
#pragma once

#include "numeric/exp_reduction.h"
#include "numeric/pieces.h"
#include "numeric/tables/powers_of_two.h"
#include "special/tables/gaussian.h"

namespace qrodk {

// The Taylor coefficients 1/k! of e^r, as the nearest doubles. Being constants, they are rounded once and for
// all, and not in whatever mode the caller has set when a formula runs.
inline constexpr double kSixth = 1.0 / 6, kTwentyFourth = 1.0 / 24, kHundredTwentieth = 1.0 / 120;

// How the tail t meets the base: base + t, or base - t with t of the other sign. Rounding to nearest or
// toward zero these are one number; rounding up or down, every product inside t rounds the other way once its
// sign is turned.
enum class Join { kAdd, kSubtract };

// The number base +- e^(-rate * a^2) * R(a), at three levels of care. The piece that they take is R's at a.
template <class V, Join kJoin = Join::kAdd>
struct GaussianTail {
  double rate;  // a power of two
  V a, base;
  BitsType<V> sign;  // of the tail

  // The rounding of a^2 costs up to 10 bits. The Gaussian must be a normal number.
  V Plain(const auto& piece) const {
    const auto [m, j, r] = ReduceExp<7>((a * a) * -rate, std::numbers::ln2 / 128);
    const V power = Horner(r, 1.0, 1.0, 0.5, kSixth, kTwentyFourth) * Gather(PowerOfTwoTable_64f, j);
    return Joined(EvaluatePiece(piece, a) * (power * OrSign(PowerOfTwo(m), sign)));
  }

  // The scale comes last, so that a subnormal result is rounded to its few bits only once.
  V WithSplitSquare(const auto& piece) const {
    const Gaussian gaussian = Reduce();
    const V power = Gather(PowerOfTwoTable_64f, gaussian.j);
    return Joined((EvaluatePiece(piece, a) * (gaussian.expm1 * power + power)) * gaussian.scale);
  }

  // Only when rounding to nearest, where taking the tail away is adding it negated.
  V InTwoParts(const auto& piece, const GaussianPowerRow<double>* powers) const {
    auto [tail, scale] = Unscaled(piece, powers);
    if constexpr (kJoin == Join::kSubtract) scale = -scale;
    const HiLo<V> sum = FastTwoSum(base, tail.hi * scale);
    return sum.hi + (sum.lo + tail.lo * scale);
  }

  // The signed tail is (hi + lo) * scale.
  struct Scaled {
    HiLo<V> tail;
    V scale;
  };

  Scaled Unscaled(const auto& piece, const GaussianPowerRow<double>* powers) const {
    const Gaussian gaussian = Reduce();
    const auto power = Gather(powers, gaussian.j);
    const HiLo<V> factor = {power.hi, gaussian.expm1 * (power.hi + power.lo) + power.lo};
    return {ShortHeadProduct(WithShortHead(EvaluatePieceInTwoParts(piece, a)), factor), gaussian.scale};
  }

 private:
  V Joined(V tail) const {
    if constexpr (kJoin == Join::kAdd) {
      return tail + base;
    } else {
      return base - tail;
    }
  }

  // The signed Gaussian is scale * 2^(j/128) * (1 + expm1), with scale = +-2^m and expm1 = e^r - 1.
  struct Gaussian {
    V scale;
    BitsType<V> j;
    V expm1;
  };

  Gaussian Reduce() const {
    constexpr double kStepHi = 0x1.62e43p-8;  // 21 bits, so that k * kStepHi is exact
    constexpr double kStepLo = -0x1.05c610ca86c39p-36;

    // -a^2, formed with the sign that the exponent gives it: rounding up or down, that sign decides which way
    // the low part rounds.
    const auto [hi, lo] = SplitInHalves(a);
    const V cross = -hi * lo;
    const HiLo<V> square = WithShortHead<V>({-hi * hi, (cross + cross) - lo * lo});

    const auto [m, j, rough] = ReduceExp<7>(square.hi * rate, kStepHi, kStepLo);
    const V r = rough + square.lo * rate;

    // 2^m may be subnormal, which an exponent field cannot say.
    const V scale = OrSign(PowerOfTwo(m + 154), sign) * 0x1p-154;
    return {scale, j, Horner(r, 1.0, 0.5, kSixth, kTwentyFourth, kHundredTwentieth) * r};
  }
};

// erfc(x) = 2 - erfc(-x), which -0 goes through too.
template <class V>
GaussianTail<V> ErfcAsTail(V x) {
  return {.rate = 1, .a = Abs(x), .base = Select(NegativeLanes(x), 2.0, 0.0), .sign = SignBit(x)};
}

}  // namespace qrodk
