// The tangent in double precision. With x = n * pi/2 + r and tan r = p / q on [-pi/4, pi/4], tan x is p / q
// for an even n and -q / p for an odd one.
#include <algorithm>

#include "frame/two_passes.h"
#include "numeric/polynomial.h"
#include "numeric/quadrants.h"
#include "numeric/x87.h"
#include "trig/circular.h"

namespace qrodk {
namespace {

// A Variant has the parts of pi/2, and p / r and q as polynomials in r^2.
template <class Variant>
struct Tan_64f : TanKernel {
  static constexpr int kBlock = 2;

  static Mask32x4 InRange(F64x2 x) { return AbsBelow(x, kQuadrantBound_64f); }

  static QuadrantRemainder<F64x2> Begin(F64x2 x) { return ReduceToQuadrant(x, Variant::kHalfPi); }
  static F64x2 Finish(const QuadrantRemainder<F64x2>& x, F64x2) {
    const F64x2 z = x.r * x.r;
    const auto [above, below] = SwapIfOdd(x.n, Horner(z, Variant::kP) * x.r, Horner(z, Variant::kQ));
    return FlipSign(above / below, BitAsSign<0>(x.n));
  }
};

// Largest error: 699050 ulp, at -0x1.65a1dd290660fp16.
struct Tan_64f_A26 {
  static constexpr double kHalfPi[] = {0x1.921fb4p0, 0x1.4442dp-24, 0x1.8469898cc517p-48};
  static constexpr double kP[] = {0x1.27e949512aa02p0, -0x1.079ff5bf6a4dfp-3, 0x1.45c936ed9193ap-10};
  static constexpr double kQ[] = {0x1.27e949510e8dep0, -0x1.072e2e400ec37p-1, 0x1.2e825cc67d22p-6};
};

// Largest error: 3.841 ulp, at -0x1.07e13a7cb5188p4.
struct Tan_64f_A50 {
  static constexpr auto& kHalfPi = kHalfPiIn4Doubles;
  static constexpr double kP[] = {1.0, -0x1.06b97bf03648ap-3, 0x1.6fc6fe2982a7bp-9, -0x1.f637dea7c0b2cp-18};
  static constexpr double kQ[] = {1.0, -0x1.d8b2134d70767p-2, 0x1.7e7b68d9a55f3p-6, -0x1.b525b10d0a168p-13};
};

// The polynomials of A50, with the remainder, their first terms and the division in extended precision.
// Largest error: 0.999 ulp, at 0x1.66243d524abbp5.
struct Tan_64f_A53 : TanKernel {
  using Control = Controls<X87Extended, RoundToNearest>;
  static constexpr int kBlock = 2;

  static constexpr double kFastBound = 128000.0;
  static constexpr auto& kP = Tan_64f_A50::kP;
  static constexpr auto& kQ = Tan_64f_A50::kQ;

  // All that double precision is good enough for. The remainder carries the sign of the result.
  struct Reduced {
    U64x2 n;
    F64x2 hi, lo;
    F64x2 pRest, qRest;  // the terms of p / r and of q after the first two, over r^2
  };

  struct Fraction {
    Extended above, below;
  };

  static Reduced Reduce(F64x2 x) {
    const auto n = NearestSteps(Abs(x));
    const HiLo<F64x2> rough = SubtractStepsHiLo(Abs(x), n.value, kHalfPiIn3Doubles);
    const HiLo<F64x2> r = FastTwoSum(rough.hi, rough.lo);
    const F64x2 z = (r.hi + r.lo) * (r.hi + r.lo);
    const U64x2 sign = SignBit(x) ^ BitAsSign<0>(n.bits);
    return {n.bits, FlipSign(r.hi, sign), FlipSign(r.lo, sign), Horner<2>(z, kP) * z, Horner<2>(z, kQ) * z};
  }

  static Fraction FractionOf(const Reduced& x, int lane) {
    const auto extend = [](double v) { return static_cast<Extended>(v); };
    const Extended r = extend(x.hi[lane]) + extend(x.lo[lane]);
    const Extended z = r * r;
    const Extended p = ((extend(x.pRest[lane]) + extend(kP[1])) * z + 1) * r;
    const Extended q = (extend(x.qRest[lane]) + extend(kQ[1])) * z + 1;
    const bool odd = (x.n[lane] & 1) != 0;
    return {odd ? q : p, odd ? p : q};
  }

  static auto InRange(auto x) { return AbsBelow(x, kFastBound); }

  // One division serves both lanes. No double lies within 2^-61 of a pole, so the divisor is never small.
  static std::array<double, 2> Fast(F64x2 x) {
    const Reduced reduced = Reduce(x);
    const Fraction a = FractionOf(reduced, 0);
    const Fraction b = FractionOf(reduced, 1);
    const Extended inverse = 1 / (a.below * b.below);
    return {static_cast<double>(a.above * b.below * inverse),
            static_cast<double>(b.above * a.below * inverse)};
  }
};

// Pairs, in chunks of 256 elements. Of a pair that fails the gate the first element goes through Elem, and
// the rest of its chunk goes one at a time.
template <class Kernel>
struct PairsInChunks {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    constexpr size_t kChunk = 256;
    qroStatus status = qroStatusOk;
    auto soFar = call;
    for (size_t first = 0; first < call.count; first = soFar.count) {
      soFar.count = std::min(first + kChunk, call.count);
      while (first + 2 <= soFar.count && TryBlock<Kernel>(call, first)) first += 2;
      if (first + 2 <= soFar.count) {
        status = RedoBlock<Kernel>(call, first, first + 1, status);
        ++first;
      }
      status = DoSingly<Kernel>(soFar, first, status, /*width=*/1);
    }
    return status;
  }
};

}  // namespace

// The reduction, the polynomials and the division are one long chain: with the reductions of many blocks done
// first, the processor overlaps the rest of one block with the next.
QRODK_IMPLEMENT(Tan_64f_A26, TwoPasses<Tan_64f<Tan_64f_A26>>);
QRODK_IMPLEMENT(Tan_64f_A50, TwoPasses<Tan_64f<Tan_64f_A50>>);
QRODK_IMPLEMENT(Tan_64f_A53, PairsInChunks<Tan_64f_A53>);

}  // namespace qrodk
