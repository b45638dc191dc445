// The reduction of an exponential by a table of 2^(j/N), and the series that go with the tables.
#pragma once

#include <numbers>

#include "numeric/bits.h"
#include "numeric/gather.h"
#include "numeric/polynomial.h"
#include "numeric/tables/powers_of_two.h"

namespace qrodk {

// x = (m + j/N) * ln 2 + r, so that e^x = 2^m * 2^(j/N) * e^r with |r| <= ln 2 / 2N.
template <class V>
struct ExpReduced {
  BitsType<V> m, j;
  V r;
};

// With N = 2^IndexBits. The step ln 2 / N is given as one part or as two.
template <int IndexBits, class V>
ExpReduced<V> ReduceExp(V x, auto... step) {
  constexpr auto kInvLn2 = std::numbers::log2e_v<LaneType<V>>;
  constexpr int kN = 1 << IndexBits;

  const auto k = RoundByShifter(x * (kN * kInvLn2));
  return {.m = k.bits >> IndexBits, .j = k.bits & (kN - 1), .r = (x - ... - (k.value * step))};
}

// For ExpTable_32f_A24.
struct ExpBy128_32f {
  static constexpr float kStepHi = 0x1.63p-8f;  // 9 bits, so that k * kStepHi is exact
  static constexpr float kStepLo = -0x1.bd0106p-20f;

  static auto Reduce(auto x) { return ReduceExp<7>(x, kStepHi, kStepLo); }

  // e^x, where 2^m is normal. With 2^(j/128) = hi * (1 + lo), the product with e^r is
  // hi + hi * (lo + r + r^2/2): only the last sum rounds at full size.
  template <class V>
  static V Combine(ExpReduced<V> x) {
    const auto power = Gather(ExpTable_32f_A24, x.j);
    const V correction = 0.5f * (x.r * x.r) + (power.lo + x.r);
    return (correction * power.hi + power.hi) * PowerOfTwo(x.m);
  }
};

// For PowerOfTwoTable_64f, and results within a few ulp.
struct ExpBy128_64f {
  static constexpr double kStepHi = 0x1.62e42feep-8;  // 32 bits, so that k * kStepHi is exact
  static constexpr double kStepLo = 0x1.a39ef35793c76p-40;
  // (e^r - 1 - r) / r^2
  static constexpr double kC[] = {0x1.ffffffffffebp-2, 0x1.55555b7bae976p-3, 0x1.55555c2a9c0fap-5};

  static auto Reduce(auto x) { return ReduceExp<7>(x, kStepHi, kStepLo); }
};

// For SplitPowerOfTwoTable_64f, and results within one ulp.
struct ExpBy64_64f {
  static constexpr double kStepHi = 0x1.62e42fefp-7;  // 33 bits, so that k * kStepHi is exact
  static constexpr double kStepLo = 0x1.473de6af278edp-40;
  // (e^r - 1 - r) / r^2
  static constexpr double kC[] = {0x1.fffffffffd97cp-2, 0x1.55555555542a1p-3, 0x1.555574bc3a1bep-5,
                                  0x1.1111276409c2cp-7};

  static auto Reduce(auto x) { return ReduceExp<6>(x, kStepHi, kStepLo); }

  // e^x / 2^m. With 2^(j/64) = hi + lo, the product with e^r is hi + (lo + (hi + lo) * (e^r - 1)): only the
  // last sum rounds at full size.
  template <class V>
  static V Unscaled(ExpReduced<V> x) {
    const auto power = Gather(SplitPowerOfTwoTable_64f, x.j);
    const V expm1 = x.r + Horner(x.r, kC) * (x.r * x.r);
    return (expm1 * (power.hi + power.lo) + power.lo) + power.hi;
  }
};

}  // namespace qrodk
