// The error function.
#include "frame/loops.h"
#include "numeric/pieces.h"
#include "special/tables/erf.h"

namespace qrodk {
namespace {

// erf(x) = x * P(x^2) up to |x| = 3, and +-1 beyond.
// Largest error: 1971 ulp, at -0x1.7883e6p1.
struct Erf_32f_A11 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kP[] = {0x1.20d52cp0f,  -0x1.7f7ae6p-2f,  0x1.bec8b2p-4f,  -0x1.7e9abcp-6f,
                                 0x1.c95eaap-9f, -0x1.62bd96p-12f, 0x1.3c4538p-16f, -0x1.e79522p-22f};

  static F32x4 Fast(F32x4 x) {
    const auto saturated = WordInRange(MagnitudeWord(x), Bits(3.0f) + 1, Bits(kInfinity<float>) + 1);
    return Select(saturated, CopySign(1.0f, x), Horner(x * x, kP) * x);
  }
};

// erf(|x|) as a piecewise polynomial in double precision. The last piece is the constant 1.
template <class T, const auto& Table>
struct PiecewiseErf {
  using Control = RoundToNearest;
  using Pack = Vector<T, 4>;
  static constexpr int kBlock = 4;

  static auto InRange(auto x) { return AbsBelow(x, kInfinity<T>); }
  static auto Fast(auto x) { return OddPiecewise(Table, x); }

  static Outcome<T> Elem(T x) {
    if (InRange(x)) return Fast(x);
    if (IsInfinite(x)) return CopySign(T{1}, x);
    return std::is_same_v<T, float> ? x + x : x;
  }
};

// Largest error: 1.493 ulp, at -0x1.000076p1.
using Erf_32f_A21 = PiecewiseErf<float, ErfTable_32f_A21>;
// Largest error: 0.516 ulp, at -0x1.033d8p1.
using Erf_32f_A24 = PiecewiseErf<float, ErfTable_32f_A24>;
// Largest error: 1398724 ulp, at 0x1.fffffffffffffp-4.
using Erf_64f_A26 = PiecewiseErf<double, ErfTable_64f_A26>;
// Largest error: 1.465 ulp, at -0x1.bd9fbe87c1904p-4.
using Erf_64f_A50 = PiecewiseErf<double, ErfTable_64f_A50>;

// erf(x) = x * 2/sqrt(pi) for an x so small that the low parts of that product would underflow.
double TinyErf(double x) {
  constexpr double kSlope = 0x1.20dd750429b6dp0;
  constexpr double kSlopeHi = 0x1.20dd75p0;
  constexpr double kSlopeLo = 0x1.0a6db446b8ea4p-30;
  constexpr double kUp = 0x1p200, kDown = 0x1p-200;

  // With at most 40 bits to fill, the plain product is good enough.
  if (Abs(x) < 0x1p-1034) return x * kSlope;

  const auto [hi, lo] = SplitInHalves(x * kUp);
  const HiLo<double> product = {hi * kSlopeHi, hi * kSlopeLo + lo * kSlope};
  if (Abs(x) >= kSmallestNormal<double>) return (product.hi + product.lo) * kDown;

  // A short head scales exactly, so that only the rest is rounded to a subnormal.
  const HiLo<double> parts = WithShortHead(product);
  return parts.lo * kDown + parts.hi * kDown;
}

// A piecewise polynomial whose last steps are in double-double.
// Largest error: 0.809 ulp, at 0x1.02bab383ed246p2.
struct Erf_64f_A53 {
  // The low part of a normal result may be subnormal, and carries half of its bits.
  using Control = RoundToNearestWithSubnormals;
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static constexpr double kTinyBound = 0x1p-1015;

  static auto InRange(auto x) { return AbsInRange(x, kTinyBound, kInfinity<double>); }
  static auto Fast(auto x) { return OddPiecewise(ErfTable_64f_A53, x); }

  static Outcome<double> Elem(double x) {
    if (InRange(x)) return Fast(x);
    if (IsNan(x)) return x;
    return IsInfinite(x) ? CopySign(1.0, x) : TinyErf(x);
  }
};

}  // namespace

QRODK_IMPLEMENT(Erf_32f_A11, Map<Erf_32f_A11>);
QRODK_IMPLEMENT(Erf_32f_A21, GatedBlocks<Erf_32f_A21>);
QRODK_IMPLEMENT(Erf_32f_A24, GatedBlocks<Erf_32f_A24>);
QRODK_IMPLEMENT(Erf_64f_A26, GatedBlocks<Erf_64f_A26>);
QRODK_IMPLEMENT(Erf_64f_A50, GatedBlocks<Erf_64f_A50>);
QRODK_IMPLEMENT(Erf_64f_A53, GatedBlocks<Erf_64f_A53>);

}  // namespace qrodk
