// Reduction of arguments of any size by multiples of pi/2.
#pragma once

#include <cstdint>

namespace qrodk {

// x = (4m + quadrant) * pi/2 + hi + lo for some integer m, with |hi + lo| at most about pi/4.
struct TrigRemainder {
  std::uint32_t quadrant;
  double hi, lo;
};

// For a finite x with |x| >= 1, under rounding to nearest. However close x lies to a multiple of pi/2, the
// remainder has far more correct bits than a double holds.
TrigRemainder ReduceTrigArg(double x);

}  // namespace qrodk
