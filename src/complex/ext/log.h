// The table logarithm that the extended logarithms and inverse hyperbolic functions share: x = 2^k * m with m
// in [1, 2), and a short R near 1/m from the table, so that
// ln x = k ln 2 - ln R + ln(1 + r) with r = m R - 1.
#pragma once

#include "complex/ext/series.h"
#include "complex/tables/ext_log.h"

namespace qrodk::ext {

struct LogReduced {
  int k;
  size_t row;
  Sum r;
};

// The first eight bits of the fraction choose the row.
inline LogReduced ReduceLog(int k, uint64_t significand, Sum m) {
  const size_t row = significand >> 55 & 255;
  const Extended reciprocal = x87::Load(ExtLogReciprocalTable[row]);
  return {k, row, {m.hi * reciprocal - 1, m.lo * reciprocal}};
}

// For x = hi + lo between 1/2 and 2^126.
inline LogReduced ReduceLog(Sum x) {
  Extended rounded;
  Store(x.hi + x.lo, rounded);
  const int k = Exponent(rounded);
  const Extended scale = SmallPowerOfTwo(-k);
  return ReduceLog(k, Significand(rounded), {x.hi * scale, x.lo * scale});
}

// For x * 2^shift, where x is positive and normal. The head of m is a multiple of 2^Place.
template <int Place>
LogReduced ReduceLog(const Extended& x, int shift) {
  const int exponent = Exponent(x);
  const Split m = SplitAtPlace<Place>(x * AnyPowerOfTwo(1 - exponent) * 0.5L);  // 2^-16383 is not normal
  return ReduceLog(exponent + shift, Significand(x), {m.hi, m.lo});
}

// ln x, given lead = r - ln R.
inline Extended CompleteLog(LogReduced x, Extended lead) {
  constexpr Extended kLn2 = 0x1.62e42fefa39ef358p-1L;
  // (ln(1 + r) - r) / r^2
  constexpr Extended kExcess[] = {-0x1.0000000000000082p-1L, 0x1.55555555555557d4p-2L,
                                  -0x1.ffffffffdfcdca5cp-3L, 0x1.9999999968f2c292p-3L,
                                  -0x1.5555f7bcd787bdbap-3L, 0x1.2492fd977e254448p-3L};

  const Extended r = x.r.lo + x.r.hi;
  const Extended r2 = r * r;
  return x.k * kLn2 + (lead + r2 * Polynomial(r, r2, kExcess));
}

inline Extended TableLog(LogReduced x) {
  const auto& log = ExtLogTable[x.row];
  return CompleteLog(x, (x.r.hi + x87::Load(log.hi)) + (x.r.lo + x87::Load(log.lo)));
}

}  // namespace qrodk::ext
