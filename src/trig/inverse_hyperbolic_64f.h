// The inverse hyperbolic functions of 53 bits: one logarithm in the 80-bit format, rounded to double once.
#pragma once

#include <algorithm>

#include "numeric/x87.h"
#include "trig/inverse_hyperbolic.h"
#include "trig/tables/inverse_hyperbolic_64f.h"

namespace qrodk {

// ln v = k * ln 2 + ln c + ln(1 + t), where v = 2^k * m, c is m cut to 8 fraction bits and t = (m - c) / c.
inline Extended InvHypExtendedLn(const Extended& v) {
  // ln(1 + t) / t
  constexpr Extended kC[] = {1.0L,
                             -0x1.fffffffffffafp-2L,
                             0x1.5555555519f2ap-2L,
                             -0x1.fffffe04ecef7p-3L,
                             0x1.9995c6a12e46ap-3L,
                             -0x1.51ed447a1b8c5p-3L};
  constexpr int kBias = 16383;
  constexpr int kBitsBelowC = 55;

  struct {
    uint64_t significand;
    uint16_t exponent;
  } fields;
  __builtin_memcpy(&fields, &v, sizeof fields.significand + sizeof fields.exponent);
  const int k = fields.exponent - kBias;
  const auto& row = InvHypLnTable_64f[fields.significand >> kBitsBelowC & 255];
  const int64_t rest = fields.significand % (uint64_t{1} << kBitsBelowC);  // m - c in units of 2^-63
  const Extended t = static_cast<Extended>(rest) * static_cast<Extended>(row.r * 0x1p-63);
  const Extended head = k * std::numbers::ln2_v<Extended> + static_cast<Extended>(row.hi);
  return t * Horner(t, kC) + (head + static_cast<Extended>(row.lo));
}

// The loop of a function that is kLnFactor * ln v with the sign of x. A Kernel has the gate InRange, the two
// v of a pair as LnArguments, and Elem for a pair that fails the gate and for an odd last element.
//
// From x to its result is too long a chain of x87 operations for the processor to overlap many elements, so
// it is cut in two: first the v of a few pairs, then their logarithms. That nearly doubles the speed.
template <class Kernel>
struct LnInTwoPasses {
  using Control = Controls<X87Extended, RoundToNearest>;

  static double Result(const Extended& v, double x) {
    return OrSign(static_cast<double>(InvHypExtendedLn(v) * Kernel::kLnFactor), SignBit(x));
  }

  // One element that passes the gate, paired with itself.
  static double Alone(double x) { return Result(Kernel::LnArguments(x, x).first, x); }

  static qroStatus Run(const auto& call) {
    constexpr size_t kBatch = 8;
    const auto load = [&](size_t i) { return call.src1.template Load<double>(i); };

    qroStatus status = qroStatusOk;
    for (size_t first = 0; first < call.count;) {
      Extended v[kBatch];
      size_t count = 0;
      for (; count < kBatch && first + count + 1 < call.count; count += 2) {
        const double x0 = load(first + count);
        const double x1 = load(first + count + 1);
        if (Rarely(!Kernel::InRange(x0) || !Kernel::InRange(x1))) break;
        // On its way into the x87 unit a signalling NaN raises invalid and a subnormal raises denormal, which
        // a caller may unmask. The gate lets neither through, so the compiler must not load ahead of it.
        const Both<Extended> pair = Kernel::LnArguments(Opaque(x0), Opaque(x1));
        v[count] = pair.first;
        v[count + 1] = pair.second;
      }
      for (size_t i = 0; i < count; ++i, ++first) call.dst.Store(first, Result(v[i], load(first)));

      if (count < kBatch) {
        for (const size_t end = std::min(first + 2, call.count); first < end; ++first)
          DoElement(call, first, status, Kernel::Elem);
      }
    }
    return status;
  }
};

}  // namespace qrodk
