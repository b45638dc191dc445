// What the powers x^y share in both precisions: special operands, negative bases, and the scalar exponents
// that need no logarithm.
#pragma once

#include "frame/loops.h"

namespace qrodk {

enum class IntegerKind { kNone, kOdd, kEven };

// Of a y that is neither zero nor a NaN. An infinity counts as even, like the finite numbers next to it.
template <Scalar T>
constexpr IntegerKind IntegerKindOf(T y) {
  using Real = Format<T>;
  const int exponent = static_cast<int>(Bits(Abs(y)) >> Real::kFractionBits) - Real::kBias;
  if (exponent < 0) return IntegerKind::kNone;
  if (exponent > Real::kFractionBits) return IntegerKind::kEven;

  const auto leadingBit = Real::kFractionMask + 1;
  const auto unitsBit = leadingBit >> exponent;
  if ((Bits(y) & (unitsBit - 1)) != 0) return IntegerKind::kNone;
  return ((Bits(y) | leadingBit) & unitsBit) != 0 ? IntegerKind::kOdd : IntegerKind::kEven;
}

// x^y for any operands. ofPositive(x, y) need only know finite operands with x > 0 and y != 0.
template <Scalar T>
Outcome<T> PowElem(T x, T y, auto ofPositive) {
  if (IsZero(y) || Bits(x) == Bits(T{1})) return T{1};
  if (IsNan(x)) return x;
  if (IsNan(y)) return y;
  if (x == -1 && IsInfinite(y)) return T{1};

  const IntegerKind kind = IntegerKindOf(y);
  const auto sign = kind == IntegerKind::kOdd ? SignBit(x) : 0;
  if (IsZero(x) || IsInfinite(x) || IsInfinite(y)) {
    const bool vanishes = (Abs(x) > 1) == IsNegative(y);
    if (vanishes) return OrSign(T{0}, sign);
    return {OrSign(kInfinity<T>, sign), IsZero(x) ? qroStatusDomainWarning : qroStatusOk};
  }
  if (IsNegative(x) && kind == IntegerKind::kNone) return {kDefaultNan<T>, qroStatusDomainWarning};
  return OrSign(ofPositive(Abs(x), y), sign);
}

// x^2, x^3 or x^4 by multiplication. The roundings add up to less than 2 ulp.
template <int Exponent>
struct PowByProducts {
  using Control = RoundToNearestWithSubnormals;
  static constexpr int kBlock = 8;

  template <class V>
  static V Fast(V x, V /*exponent*/) {
    const V square = x * x;
    if constexpr (Exponent == 2) return square;
    return square * (Exponent == 3 ? x : square);
  }
};

// A power with a scalar exponent: by products if that is one of those listed, else by the loop of Pow.
template <class PowLoop, int... Exponents>
struct PowxLoop {
  using Control = typename PowLoop::Control;

  template <class Call>
  static qroStatus Run(const Call& call) {
    const auto tryProducts = [&]<int Exponent>(PowByProducts<Exponent>) {
      if (Bits(call.src2.value) != Bits(typename Call::Element{Exponent})) return false;
      Map<PowByProducts<Exponent>>::Run(call);
      return true;
    };
    return (tryProducts(PowByProducts<Exponents>{}) || ...) ? qroStatusOk : PowLoop::Run(call);
  }
};

}  // namespace qrodk
