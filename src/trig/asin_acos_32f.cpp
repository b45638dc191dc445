// The inverse sine and cosine in single precision.
#include "trig/asin_acos.h"

namespace qrodk {
namespace {

// Fits of P(z) / z on [0, 1/4]
constexpr float kLinear[] = {0x1.5201ecp-3f, 0x1.82a42ep-4f};
constexpr float kCubic[] = {0x1.554f88p-3f, 0x1.34e25cp-4f, 0x1.4795p-5f, 0x1.9a201cp-5f};
constexpr float kQuartic[] = {0x1.5555ccp-3f, 0x1.3300f2p-4f, 0x1.749846p-5f, 0x1.8b13b6p-6f, 0x1.5a67dap-5f};

// scale * sqrt(4v), by Newton's step from the estimate y of 1/sqrt(v): sqrt(4v) = v y * (3 - v y^2).
F32x4 TwiceRootByNewton(F32x4 v, float scale = 1.0f) {
  const F32x4 y = InvSqrtEstimate(v);
  const F32x4 root = v * y;
  return (3.0f - y * root) * (root * scale);
}

struct Arc_32f {
  using Pack = F32x4;
  static constexpr float kFirstLarge = 0.5f;
};

// Largest error: 626.759 ulp, at 0x1.00003ap-1.
struct Asin_32f_A11 : Arc_32f {
  static constexpr float kFirstLarge = 0x1.000002p-1f;
  static constexpr auto& kC = kLinear;
  static F32x4 Chord(F32x4 h) { return TwiceRootByNewton(h * 0.5f); }
};

// Largest error: 624.650 ulp, at 0x1.c1540ep-1.
struct Acos_32f_A11 : Arc_32f {
  static constexpr auto& kC = kLinear;
  static F32x4 Chord(F32x4 h) { return TwiceRootByNewton(h, std::numbers::sqrt2_v<float> / 2); }
};

// Largest error: 2.307 ulp, at 0x1.007364p-1.
struct Asin_32f_A21 : Arc_32f {
  static constexpr auto& kC = kQuartic;
  static F32x4 Chord(F32x4 h) { return Sqrt(h + h); }
};

// Largest error: 2.622 ulp, at 0x1.16092ap-1.
struct Acos_32f_A21 : Asin_32f_A21 {
  static constexpr auto& kC = kCubic;
};

// Largest error of the sine: 0.899 ulp, at -0x1.095cbap-1.
// Largest error of the cosine: 0.797 ulp, at -0x1.1141d8p-1.
template <Arc Function>
struct Arc_32f_A24 : Arc_32f {
  static constexpr auto& kC = kQuartic;
  static constexpr HiLo<float> kHalfPi = {0x1.921fb4p0f, 0x1.4442dp-24f};
  static constexpr bool kEstimatesChord = true;

  static F32x4 Estimate(F32x4 h) {
    return Function == Arc::kSine ? TwiceRootByNewton(h * 0.5f) : Sqrt(h + h);
  }

  // c - hi = (2h - hi^2) / (c + hi), where hi has 8 bits so that its square is exact. The division is a
  // product with an estimate r and with the factor of Newton's step.
  static HiLo<F32x4> Refine(F32x4 c, F32x4 h) {
    const F32x4 hi = KeepBits(c, 0xFFFF0000);
    const F32x4 residual = (h + h) - hi * hi;
    const F32x4 r = ReciprocalEstimate(c + hi);
    const F32x4 newton = 2.0f - (c + hi) * r;
    return {hi, Function == Arc::kSine ? residual * (r * newton) : (residual * r) * newton};
  }
};

template <Arc Function>
using Loop_A24 = TwoPasses<SplitArcKernel<Function, Arc_32f_A24<Function>>, Tail::kSingly>;

}  // namespace

QRODK_IMPLEMENT(Asin_32f_A11, ArcLoop<Arc::kSine, Asin_32f_A11>);
QRODK_IMPLEMENT(Asin_32f_A21, ArcLoop<Arc::kSine, Asin_32f_A21>);
QRODK_IMPLEMENT(Asin_32f_A24, Loop_A24<Arc::kSine>);
QRODK_IMPLEMENT(Acos_32f_A11, ArcLoop<Arc::kCosine, Acos_32f_A11>);
QRODK_IMPLEMENT(Acos_32f_A21, ArcLoop<Arc::kCosine, Acos_32f_A21>);
QRODK_IMPLEMENT(Acos_32f_A24, WithX87Invalid<Loop_A24<Arc::kCosine>>);

}  // namespace qrodk
