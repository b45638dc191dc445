// What the inverse hyperbolic functions share. Each is a series near its zero and a logarithm elsewhere.
#pragma once

#include <numbers>

#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/polynomial.h"

namespace qrodk {

// The positive number 2^k * m, whose logarithm is k * ln 2 + ln m.
template <class V>
struct Pow2Factored {
  V k, m;

  Pow2Factored Doubled() const { return {k + LaneType<V>{1}, m}; }
};

// With m in [1, 2). The exponent field becomes a number as the low bits of 2^23 (or 2^52).
template <class V>
Pow2Factored<V> FactorPow2(V v) {
  using F = Format<V>;
  constexpr LaneType<V> kShifter = uint64_t{1} << F::kFractionBits;
  return {.k = FromBits(Bits(v) >> F::kFractionBits | Bits(kShifter)) - (kShifter + F::kBias),
          .m = Significand(v)};
}

// With m in [least, 2 * least), for floats.
template <class V>
Pow2Factored<V> FactorPow2(V v, float least) {
  const BitsType<V> above = Bits(v) - Bits(least);
  return {.k = ToFloat(Signed(above) >> 23), .m = FromBits((above & Format<V>::kFractionMask) + Bits(least))};
}

// ln v in single precision, given a polynomial for ln(1 + f) / f on [0, 1).
template <class V, size_t N>
V LnByPolynomial(Pow2Factored<V> v, const float (&polynomial)[N]) {
  const V f = v.m - 1.0f;
  return f * Horner(f, polynomial) + v.k * std::numbers::ln2_v<float>;
}

// That polynomial for 21 bits.
inline constexpr float kInvHypLn_32f_A21[] = {0x1.fffffap-1f, -0x1.fff8dep-2f, 0x1.54b7bep-2f,
                                              -0x1.f55c7p-3f, 0x1.6a7812p-3f,  -0x1.b6097cp-4f,
                                              0x1.64728ap-5f, -0x1.1206bap-7f};

// a + a^3 * (c[0] + c[1] * a^2 + ...)
template <class V, class T, size_t N>
V InvHypOddSeries(V a, const T (&c)[N]) {
  const V z = a * a;
  return Horner(z, c) * z * a + a;
}

// acosh x from the root s of one number u. Near 1, u = x - 1 and acosh x = s * P(u); elsewhere u = x^2 - 1
// and acosh x = ln(x + s).
template <class Variant>
struct AcoshByOneRoot {
  static auto NearOne(auto x) { return Less(x, Variant::kSeriesBound); }

  template <class V>
  static V Begin(V x) {
    return Variant::Root(Select(NearOne(x), x, x * x) - LaneType<V>{1});
  }

  template <class V>
  static V Finish(V s, V x) {
    // P would overflow in the lanes that do not need it.
    const auto series = [=] { return Variant::Series(KeepIf(NearOne(x), x - LaneType<V>{1})) * s; };
    const V logarithm = Variant::Ln(FactorPow2(x + s));
    return Any(NearOne(x)) ? Select(NearOne(x), series(), logarithm) : logarithm;
  }
};

// atanh is odd, with poles at +-1. A Variant gives it on [0, 1) as OfMagnitude(a, Quotient(a)).
template <class Variant, class T>
struct AtanhKernel {
  using Control = RoundToNearest;
  using Pack = Vector<T, 4>;
  static constexpr int kBlock = 32 / sizeof(T);
  static constexpr qroStatus kPrevailingWarning = qroStatusSingularityWarning;

  static auto InRange(auto x) { return AbsBelow(x, T{1}); }
  static auto Begin(auto x) { return Variant::Quotient(Abs(x)); }
  static auto Finish(auto quotient, auto x) {
    return OrSign(Variant::OfMagnitude(Abs(x), quotient), SignBit(x));
  }

  static Outcome<T> Elem(T x) {
    if (InRange(x)) return BothPasses<AtanhKernel>(x);
    if (IsNan(x)) return x;
    if (Abs(x) == 1) return {CopySign(kInfinity<T>, x), qroStatusSingularityWarning};
    return {kDefaultNan<T>, qroStatusDomainWarning};
  }
};

}  // namespace qrodk
