// The sine and the cosine in single precision, each by itself.
#include "numeric/polynomial.h"
#include "numeric/quadrants.h"
#include "trig/circular.h"

namespace qrodk {
namespace {

// x + phase * pi/2 = n * pi + r with |r| <= pi/2, so that the wave is (-1)^n * sin r.
template <class V>
struct Reduced {
  V r;
  U32x4 sign;
};

// The remainder has the precision of the parts of pi/2.
template <class Wave, class T, size_t N>
auto Reduce(F32x4 x, const T (&halfPi)[N]) {
  constexpr float kHalfPi = 0x1.921fb6p0f;
  constexpr int kStep = 2;
  constexpr bool kShifted = Wave::kPhase == 1;

  const auto n = NearestSteps(kShifted ? x + kHalfPi : x, kStep);
  const F32x4 steps = kShifted ? n.value - 0.5f : n.value;
  if constexpr (std::is_same_v<T, float>) {
    return Reduced<F32x4>{SubtractSteps(x, steps, halfPi, kStep), BitAsSign<0>(n.bits)};
  } else {
    return Reduced<F64x4>{SubtractSteps(Widen(x), Widen(steps), halfPi, kStep), BitAsSign<0>(n.bits)};
  }
}

template <class Wave>
struct Wave_32f : Wave {
  static constexpr int kBlock = 8;

  static Mask32x4 InRange(F32x4 x) { return AbsBelow(x, kQuadrantBound_32f); }
};

// (sin r / r - 1) / r^2 in powers of r^2, for A11.
constexpr float kRoughSine[] = {-0x1.55554cp-3f, 0x1.110ed4p-7f, -0x1.9f6ffep-13f};

// Largest error: 2552 ulp, at -0x1.e7edbcp11.
struct Sin_32f_A11 : Wave_32f<SinKernel> {
  static constexpr float kFastBound = 0x1.f40002p11f;  // the float after 4000

  static Mask32x4 InRange(F32x4 x) { return AbsBelow(x, kFastBound); }

  static F32x4 Fast(F32x4 x) {
    const auto [r, sign] = Reduce<SinKernel>(x, kHalfPiIn3Floats);
    const F32x4 z = r * r;
    const F32x4 signedR = FlipSign(r, sign);
    return Horner(z, kRoughSine) * (signedR * z) + signedR;
  }
};

// Largest error: 2564 ulp, at 0x1.2fc0b6p13.
struct Cos_32f_A11 : Wave_32f<CosKernel> {
  static F32x4 Fast(F32x4 x) {
    const auto [r, sign] = Reduce<CosKernel>(x, kHalfPiIn3Floats);
    const F32x4 z = r * r;
    return (Horner(z, kRoughSine) * z + 1.0f) * FlipSign(r, sign);
  }
};

// Largest error of the sine: 2.474 ulp, at 0x1.1f8bccp13. Of the cosine: 2.402 ulp, at 0x1.18d636p13.
template <class Wave>
struct Wave_32f_A21 : Wave_32f<Wave> {
  // (sin r / r - 1) / r^2 in powers of r^2
  static constexpr float kSine[] = {-0x1.55554ap-3f, 0x1.110ee6p-7f, -0x1.9f75e2p-13f, 0x1.5e0a32p-19f};

  static F32x4 Fast(F32x4 x) {
    const auto [r, sign] = Reduce<Wave>(x, kHalfPiIn4Floats);
    const F32x4 z = r * r;
    const F32x4 signedR = FlipSign(r, sign);
    return Horner(z, kSine) * z * signedR + signedR;
  }
};

// Largest error of the sine: 0.802 ulp, at 0x1.5e5d46p3. Of the cosine: 0.802 ulp, at -0x1.98107cp1.
template <class Wave>
struct Wave_32f_A24 : Wave_32f<Wave> {
  // sin r / r in powers of r^2
  static constexpr double kSine[] = {0x1.000000089705fp0, -0x1.55554ae8ba1bdp-3, 0x1.110ee64cd0933p-7,
                                     -0x1.9f75e2c166f94p-13, 0x1.5e0a329a17541p-19};

  static F32x4 Fast(F32x4 x) {
    const auto [r, sign] = Reduce<Wave>(x, kHalfPiIn2Doubles);
    return FlipSign(Narrow(Horner(r * r, kSine) * r), sign);
  }
};

}  // namespace

QRODK_IMPLEMENT(Sin_32f_A11, CircularLoop<Sin_32f_A11>);
QRODK_IMPLEMENT(Sin_32f_A21, CircularLoop<Wave_32f_A21<SinKernel>>);
QRODK_IMPLEMENT(Sin_32f_A24, CircularLoop<Wave_32f_A24<SinKernel>>);
QRODK_IMPLEMENT(Cos_32f_A11, CircularLoop<Cos_32f_A11>);
QRODK_IMPLEMENT(Cos_32f_A21, CircularLoop<Wave_32f_A21<CosKernel>>);
QRODK_IMPLEMENT(Cos_32f_A24, CircularLoop<Wave_32f_A24<CosKernel>>);

}  // namespace qrodk
