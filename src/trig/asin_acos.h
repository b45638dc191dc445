// What the inverse sines and cosines share. With a = |x|, one polynomial P serves the whole domain:
//
//   a is small:  asin a = a * (1 + P(z)),  where z = a^2
//   a is large:  acos a = c * (1 + P(z)),  where z = h/2, c = sqrt(2h) and h = 1 - a, which is exact
//
// The second is acos a = 2 * asin(c/2), for c is the chord of that angle. So with u = -a or u = c, the angle
// t = u * (1 + P(z)) leads from asin a to the nearer of 0 and pi/2. The sine is odd, and acos = pi/2 - asin.
//
// A Variant has a Pack, the coefficients kC of P(z) / z, and kFirstLarge, which is 1/2 or the next number.
#pragma once

#include <numbers>

#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "numeric/polynomial.h"
#include "numeric/x87.h"

namespace qrodk {

enum class Arc { kSine, kCosine };

// Of the two z, the one that applies is the smaller.
template <class V>
V ArcVariable(V a) {
  using T = LaneType<V>;
  return Min(a * a, (T{1} - a) * T{0.5});
}

// P(z), in two chains if it is long enough.
template <class V, class T, size_t N>
V ArcPolynomial(V z, const T (&c)[N]) {
  if constexpr (N == 2) {
    return Horner(z, c) * z;
  } else {
    return Series(z, z * z, c);
  }
}

// All of a kernel but its formula.
template <Arc Function, class V>
struct ArcDomain {
  using Control = RoundToNearest;
  using Pack = V;
  using T = LaneType<V>;
  static constexpr int kBlock = 32 / sizeof(T);

  static auto InRange(V x) { return AbsBelow(x, T{1}); }

  // For an x that fails the gate.
  static Outcome<T> Elem(T x) {
    constexpr T kPi = std::numbers::pi_v<T>;
    if (IsNan(x)) return x;
    if (Abs(x) > 1) return {kDefaultNan<T>, qroStatusDomainWarning};
    if (Function == Arc::kSine) return CopySign(kPi / 2, x);
    return IsNegative(x) ? kPi : 0;
  }
};

// The lower accuracies, whose Variant gives c as Chord(h).
template <Arc Function, class Variant, class V = typename Variant::Pack>
struct ArcKernel : ArcDomain<Function, V> {
  using T = LaneType<V>;

  static V Fast(V x) {
    constexpr T kHalfPi = std::numbers::pi_v<T> / 2;
    const V a = Abs(x);
    const auto large = GreaterEqual(a, Variant::kFirstLarge);
    const V u = FlipSign(Select(large, Variant::Chord(T{1} - a), -a), SignBit(x));
    const V t = ArcPolynomial(ArcVariable(a), Variant::kC) * u + u;
    const V nearest = OrSign(KeepIf(large, Splat<V>(kHalfPi)), SignBit(x));
    return Function == Arc::kSine ? nearest - t : (kHalfPi - nearest) + t;
  }
};

// Full accuracy, for which c and the Variant's kHalfPi come in two parts. c is Refine(Estimate(h), h), and
// the second pass starts between the two: there the refinement and P are chains of about one length. If
// kEstimatesChord, the estimate is c itself and good enough to multiply P.
template <Arc Function, class Variant, class V = typename Variant::Pack>
struct SplitArcKernel : ArcDomain<Function, V> {
  using T = LaneType<V>;

  struct Begun {
    V estimate, z;
  };

  static Begun Begin(V x) { return {Variant::Estimate(T{1} - Abs(x)), ArcVariable(Abs(x))}; }

  static V Finish(const Begun& begun, V x) {
    constexpr HiLo<T> kHalfPi = Variant::kHalfPi;
    const V a = Abs(x);
    const auto large = GreaterEqual(a, Variant::kFirstLarge);
    const HiLo<V> c = Variant::Refine(begun.estimate, T{1} - a);

    // t = hi + lo + rest
    const V hi = Select(large, c.hi, -a);
    const V lo = KeepIf(large, c.lo);
    const V u = Variant::kEstimatesChord ? Select(large, begun.estimate, -a) : hi + lo;
    const V rest = ArcPolynomial(begun.z, Variant::kC) * u;

    if constexpr (Function == Arc::kSine) {
      // pi/2 comes in two halves, of which the first cancels most of hi.
      const V half = KeepIf(large, Splat<V>(kHalfPi.hi / 2));
      const V tail = (lo - KeepIf(large, Splat<V>(kHalfPi.lo))) + rest;
      return OrSign(((half - hi) - tail) + half, SignBit(x));
    } else {
      const V rightAngles = T{1} - KeepIf(large, CopySign(T{1}, x));
      const V tail = (lo + FlipSign(rightAngles * kHalfPi.lo, SignBit(x))) + rest;
      return FlipSign(hi + tail, SignBit(x)) + rightAngles * kHalfPi.hi;
    }
  }

  static Outcome<T> Elem(T x) {
    if (!AbsBelow(x, T{1})) return ArcDomain<Function, V>::Elem(x);
    return First(Finish(Begin(Splat<V>(x)), Splat<V>(x)));
  }
};

// A loop whose domain errors show in the x87 status word too. All results are in place by then.
template <class Loop>
struct WithX87Invalid : Loop {
  static qroStatus Run(const auto& call) {
    const qroStatus status = Loop::Run(call);
    if (status == qroStatusDomainWarning) x87::RaiseInvalid();
    return status;
  }
};

template <Arc Function, class Variant>
using ArcLoop = WithX87Invalid<PatchedLanes<ArcKernel<Function, Variant>>>;

}  // namespace qrodk
