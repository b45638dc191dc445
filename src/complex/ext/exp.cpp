// The exponential in extended precision.
#include "complex/ext/exp.h"
#include "complex/ext/ext.h"

namespace qrodk {
namespace {

using namespace ext;

// Fits of (e^x - 1 - x) / x^2, named after the degree that they give e^x.
constexpr Extended kNonic[] = {0x1p-1L,
                               0x1.5555555555555556p-3L,
                               0x1.555555555555e948p-5L,
                               0x1.111111111111a504p-7L,
                               0x1.6c16c16aa4e1e462p-10L,
                               0x1.a01a019e50b4aa42p-13L,
                               0x1.a01c516ba2868cd6p-16L,
                               0x1.71e05454b977a8f4p-19L};
constexpr Extended kQuintic[] = {0x1.fffffffffffffd28p-2L, 0x1.5555555555555216p-3L, 0x1.55555582d82d85dcp-5L,
                                 0x1.111111381381385p-7L};
constexpr Extended kCubic[] = {0x1.0000000000aaaaaap-1L, 0x1.5555555556666666p-3L};
constexpr Extended kQuadratic = 0x1.0000000000000002p-1L;

// |x| < 2^-5
Extended SmallExp(Extended x, int exponent) {
  if (exponent >= -11) return (1 + x) + Polynomial(x, x * x, kNonic) * (x * x);
  if (exponent >= -18) return (1 + x) + Series(x, x * x, kQuintic) * x;
  if (exponent >= -26) return 1 + (x + SeriesByHorner(x, kCubic) * x);
  if (exponent >= -67) return 1 + (x + kQuadratic * x * x);
  return 1 + x;
}

// e^x / 2^k. The step has 64 bits only, which is why the error grows with |x|.
Sum ScaledExp(Extended x, ExpSteps steps) {
  constexpr Extended kMinusStep = -0x1.62e42fefa39ef358p-9L;  // -ln 2 / 256
  return TableExp(steps.j, SplitAtPlace<-31>(x + steps.count * kMinusStep));
}

// |x| >= 64, where 2^k may lie outside the range and is applied as two factors.
QRODK_EXT_PATH Extended LargeExp(const Extended& x) {
  constexpr Extended kOverflowBound = 0x1.62e42fefa39ef358p13L;    // 16384 ln 2
  constexpr Extended kZeroBound = -0x1.6441888ed38403dp13L;        // -16447 ln 2
  constexpr Extended kSubnormalBound = -0x1.62d918ce2421d65ep13L;  // -16382 ln 2
  constexpr Extended kLeastNearlyNormalCount = -4196735;           // results down to about 2^-16393.5
  constexpr Extended kMostNearlyNormalCount = -4193665;

  if (ext::IsNan(x)) return Quieted(x);
  if (Exponent(x) == kNonFiniteExponent) return ext::IsNegative(x) ? 0 : x;
  if (x >= kOverflowBound) return Overflow();
  if (x <= kZeroBound) return Underflow();

  const ExpSteps steps = CountExpSteps(x);
  const Sum scaled = ScaledExp(x, steps);
  Extended rounded = scaled.hi + scaled.lo;
  if (x > 0) return rounded * AnyPowerOfTwo(steps.k - 8192) * 0x1p8192L;

  // A result just below the normal range keeps nearly all its bits, so the sum is formed around a short head.
  if (x < kSubnormalBound && steps.count >= kLeastNearlyNormalCount &&
      steps.count <= kMostNearlyNormalCount) {
    const Extended head = SplitToBits<52>(rounded).hi;
    rounded = head + ((scaled.hi - head) + scaled.lo);
  }
  const Extended result = rounded * AnyPowerOfTwo(steps.k + 8192) * 0x1p-8192L;
  if (result < kSmallestNormal<Extended>) Underflow();
  return result;
}

}  // namespace

QRODK_EXT_PATH Extended ExtExp(Extended x) {
  const int exponent = Exponent(x);
  if (exponent >= 6) return LargeExp(x);
  if (exponent < -5) return SmallExp(x, exponent);
  const ExpSteps steps = CountExpSteps(x);
  const Sum scaled = ScaledExp(x, steps);
  return (scaled.hi + scaled.lo) * SmallPowerOfTwo(steps.k);
}

}  // namespace qrodk
