// The tangent in single precision.
#include <algorithm>

#include "numeric/arithmetic.h"
#include "numeric/polynomial.h"
#include "numeric/quadrants.h"
#include "trig/circular.h"

namespace qrodk {
namespace {

// tan r = p / q on [-pi/4, pi/4], with p = r + a1 * r^3 and q = 1 + b1 * r^2 + b2 * r^4.
template <class T>
constexpr T kA1 = static_cast<T>(-0x1.8867706ed6612p-4);

template <class V>
V Denominator(V z) {
  using T = LaneType<V>;
  return Horner(z, T{1}, static_cast<T>(-0x1.b76f5e7f08c11p-2), static_cast<T>(0x1.3e66ea6aa37f2p-7));
}

// |x| = n * pi/2 + r, so that tan |x| is p / q for an even n and -q / p for an odd one. A Variant gives that
// quotient without the minus sign.
template <class Variant>
struct Tan_32f : TanKernel {
  static constexpr int kBlock = 4;

  static Mask32x4 InRange(F32x4 x) { return AbsBelow(x, kQuadrantBound_32f); }

  static F32x4 Fast(F32x4 x) {
    const auto n = NearestSteps(Abs(x));
    return FlipSign(Variant::Quotient(Abs(x), n), SignBit(x) ^ BitAsSign<0>(n.bits));
  }
};

// Largest error: 5204 ulp, at 0x1.b9a45ap8; it depends on the processor's estimate.
struct Tan_32f_A11 {
  static F32x4 Quotient(F32x4 a, Rounded<F32x4> n) {
    const F32x4 r = SubtractSteps(a, n.value, kHalfPiIn3Floats);
    const F32x4 z = r * r;
    const auto [above, below] = SwapIfOdd(n.bits, (kA1<float> * z + 1.0f) * r, Denominator(z));
    return above * ReciprocalEstimate(below);
  }
};

// Largest error: 3.948 ulp, at 0x1.1a4f48p13.
struct Tan_32f_A21 {
  static F32x4 Quotient(F32x4 a, Rounded<F32x4> n) {
    const F32x4 r = SubtractSteps(a, n.value, kHalfPiIn4Floats);
    const F32x4 z = r * r;
    const auto [above, below] = SwapIfOdd(n.bits, kA1<float> * z * r + r, Denominator(z));
    return above / below;
  }
};

// Largest error: 0.936 ulp, at 0x1.f044b6p1.
struct Tan_32f_A24 {
  static F32x4 Quotient(F32x4 a, Rounded<F32x4> n) {
    const F64x4 r = SubtractSteps(Widen(a), Widen(n.value), kHalfPiIn2Doubles);
    const F64x4 z = r * r;
    const auto [above, below] = SwapIfOdd(n.bits, kA1<double> * r * z + r, Denominator(z));
    return Narrow(above / below);
  }
};

// As CircularLoop, but a block that fails takes the next one through Elem with it, and the tail is
// what remains after the last two whole blocks.
template <class Kernel>
struct FailingInTwos {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    constexpr size_t kTwoBlocks = 2 * size_t{Kernel::kBlock};
    qroStatus status = qroStatusOk;
    const size_t end = call.count - call.count % kTwoBlocks;
    size_t first = 0;
    while (first < end) {
      if (TryBlock<Kernel>(call, first)) {
        first += Kernel::kBlock;
      } else {
        status = RedoBlock<Kernel>(call, first, std::min(first + kTwoBlocks, call.count), status);
        first += kTwoBlocks;
      }
    }
    return DoSingly<Kernel>(call, first, status);
  }
};

}  // namespace

QRODK_IMPLEMENT(Tan_32f_A11, FailingInTwos<Tan_32f<Tan_32f_A11>>);
QRODK_IMPLEMENT(Tan_32f_A21, CircularLoop<Tan_32f<Tan_32f_A21>>);
QRODK_IMPLEMENT(Tan_32f_A24, CircularLoop<Tan_32f<Tan_32f_A24>>);

}  // namespace qrodk
