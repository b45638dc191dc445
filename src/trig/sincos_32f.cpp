// The sine and the cosine together in single precision, as two arrays or as cos x + i sin x.
#include "numeric/polynomial.h"
#include "numeric/quadrants.h"
#include "trig/circular.h"

namespace qrodk {
namespace {

// x = n * pi/2 + r with |r| <= pi/4. A Variant has the parts of pi/2, whose type sets the working precision,
// and polynomials in r^2 for sin r / r and cos r.
template <class Variant>
struct SinCos_32f : SinCosKernel {
  static constexpr int kBlock = 8;

  template <class V>
  static Both<V> OfRemainder(V x, V n) {
    const V r = SubtractSteps(x, n, Variant::kHalfPi);
    const V z = r * r;
    return {Horner(z, Variant::kSine) * r, Horner(z, Variant::kCosine)};
  }

  static Mask32x4 InRange(F32x4 x) { return AbsBelow(x, kQuadrantBound_32f); }

  static Both<F32x4> Fast(F32x4 x) {
    const auto n = NearestSteps(x);
    if constexpr (sizeof Variant::kHalfPi[0] == sizeof(float)) {
      const auto [sine, cosine] = OfRemainder(x, n.value);
      return TurnByQuadrants(n.bits, sine, cosine);
    } else {
      const auto [sine, cosine] = OfRemainder(Widen(x), Widen(n.value));
      return TurnByQuadrants(n.bits, Narrow(sine), Narrow(cosine));
    }
  }
};

// Largest error: 974.455 ulp, at -0x1.a3b278p12.
struct SinCos_32f_A11 {
  static constexpr auto& kHalfPi = kHalfPiIn3Floats;
  static constexpr float kSine[] = {1.0f, -0x1.554428p-3f, 0x1.0b7e92p-7f};
  static constexpr float kCosine[] = {1.0f, -0x1.ffc13cp-2f, 0x1.4b6f86p-5f};
};

// Largest error: 2.834 ulp, at 0x1.146b4p13.
struct SinCos_32f_A21 {
  static constexpr auto& kHalfPi = kHalfPiIn4Floats;
  static constexpr auto& kSine = kSineInQuadrant_32f;
  static constexpr auto& kCosine = kCosineInQuadrant_32f;
};

// Largest error: 0.563 ulp, at 0x1.0723d2p11.
struct SinCos_32f_A24 {
  static constexpr auto& kHalfPi = kHalfPiIn2Doubles;
  static constexpr double kSine[] = {1.0, -0x1.55554527af34p-3, 0x1.11073afce563fp-7, -0x1.9943e0fbea90ap-13};
  static constexpr double kCosine[] = {1.0, -0.5, 0x1.55554a115b568p-5, -0x1.6c0c33a81bd97p-10,
                                       0x1.99eb9c49f772ep-16};
};

}  // namespace

QRODK_IMPLEMENT(SinCos_32f_A11, CircularLoop<SinCos_32f<SinCos_32f_A11>>);
QRODK_IMPLEMENT(SinCos_32f_A21, CircularLoop<SinCos_32f<SinCos_32f_A21>>);
QRODK_IMPLEMENT(SinCos_32f_A24, CircularLoop<SinCos_32f<SinCos_32f_A24>>);
QRODK_IMPLEMENT(CIS_32fc, CircularLoop<CISKernel<SinCos_32f<SinCos_32f_A24>>>);

}  // namespace qrodk
