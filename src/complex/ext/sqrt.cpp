// The square root in extended precision.
#include "complex/ext/ext.h"
#include "complex/ext/series.h"
#include "complex/tables/ext_sqrt.h"

namespace qrodk {
namespace {

using namespace ext;

// (1 + u)^(-1/2) - 1: the binomial series
constexpr Extended kInvSqrt[] = {-1 / 2.0L,    3 / 8.0L,      -5 / 16.0L,    35 / 128.0L,
                                 -63 / 256.0L, 231 / 1024.0L, -429 / 2048.0L};

// The first eight bits of the fraction, rounded to nearest even: from 0 to 256.
int NearestStep(uint64_t significand) {
  const uint64_t fraction = significand << 1 >> 1;
  return static_cast<int>((fraction + (uint64_t{1} << 54) - 1 + (fraction >> 55 & 1)) >> 55);
}

QRODK_EXT_PATH Extended UnusualSqrt(const Extended& x) {
  if (Exponent(x) == kNonFiniteExponent) return x + Opaque(kInfinity<Extended>);
  if (ext::IsZero(x)) return x;
  return ext::IsNegative(x) ? DomainError() : ExtSqrt(x * 0x1p200L) * 0x1p-100L;
}

}  // namespace

// x = 4^k * m with m in [1, 4). With a seed y near 1/sqrt(m) and u = m y^2 - 1, sqrt(m) = m y (1 + u)^(-1/2).
QRODK_EXT_PATH Extended ExtSqrt(Extended x) {
  if (Rarely(!IsPositiveNormal(x))) return UnusualSqrt(x);
  const int exponent = Exponent(x);
  const int k = exponent >> 1;
  const Extended y = x87::Load(ExtSqrtSeedTable[256 * (exponent & 1) + NearestStep(Significand(x))]);
  const Extended m = x * AnyPowerOfTwo(-2 * k);
  const Extended excess = m * SeriesByHorner(m * (y * y) - 1, kInvSqrt);
  const Sum parts = SplitByFactor(m, 0x1p22L + 1);
  return (parts.hi + (parts.lo + excess)) * (y * AnyPowerOfTwo(k));
}

}  // namespace qrodk
