// Argument reduction for the extended circular functions: |x| = quadrant * pi/2 + r with |r| <= pi/4.
#pragma once

#include "complex/ext/series.h"

namespace qrodk::ext {

// pi/4 in three parts for |x| < 2^17, and in five for |x| < 2^30. All but the last are short enough for their
// products with the number of octants to be exact.
inline constexpr int kFivePartExponent = 17;
inline constexpr int kHugeExponent = 30;
inline constexpr Extended kQuarterPiInThree[] = {0x1.921fb54442dp-1L, 0x1.8469898cc518p-49L,
                                                 -0x1.fc8f8cbb5bf6cp-98L};
inline constexpr Extended kQuarterPiInFive[] = {0x1.921fb544p-1L, 0x1.0b4611a6p-35L, 0x1.3198a2ep-70L,
                                                0x1.b839a252p-105L, 0x1.27044533e63ap-143L};

struct Quadrants {
  uint32_t count;  // only its last two bits are to be relied on
  Sum r;
};

// The number of quadrants nearest to x, for 0 <= x < 2^30.
inline int NearestQuadrant(Extended x) {
  constexpr Extended kFourOverPi = 0x1.45f306dc9c883p0L;
  return (static_cast<int>(x * kFourOverPi) + 1) >> 1;
}

// For a finite x >= 2^30. The head of r has at most 52 bits.
Quadrants ExtReduceTrigArg(Extended x);

// The same with a head of at most Count bits.
template <int Count>
Quadrants ReduceHuge(Extended x) {
  const auto [count, r] = ExtReduceTrigArg(x);
  const Split head = SplitToBits<Count>(r.hi);
  return {count, {head.hi, head.lo + r.lo}};
}

}  // namespace qrodk::ext
