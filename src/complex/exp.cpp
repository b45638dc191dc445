// The complex exponential: e^z = e^x (cos y + i sin y).
#include "complex/scalar.h"
#include "complex/tables/exp.h"
#include "frame/loops.h"
#include "numeric/exp_reduction.h"
#include "numeric/tabled_sine.h"

namespace qrodk {
namespace {

struct ComplexExpKernel {
  using Control = Controls<X87Extended, RoundToNearest>;

  static auto Elem(auto z) { return ComplexElem<ComplexExp>(z); }
};

// ---- Computed in single precision ----

// Largest error: 3.203 ulp, at (0x1.0e5098p6, -0x1.1f8b48p13).
struct Exp_32fc_A21 : ComplexExpKernel {
  static constexpr int kBlock = 4;

  static constexpr float kRealBound = 0x1.5d58a2p6f;  // just past 126 * ln 2: below it, 2^m is normal

  // y = n * pi/2 + r. The last part of pi/2 matters only where r is tiny, and so not to r^2.
  static Both<F32x4> SinCos(F32x4 y) {
    const auto& part = kHalfPiIn4Floats;
    const auto n = NearestSteps(y);
    const F32x4 rough = ((y - n.value * part[0]) - n.value * part[1]) - n.value * part[2];
    const F32x4 r = rough - n.value * part[3];
    const F32x4 r2 = rough * rough;
    return TurnByQuadrants(n.bits, Horner(r2, kSineInQuadrant_32f) * r, Horner(r2, kCosineInQuadrant_32f));
  }

  static Mask32x4 InRange(Complex<F32x4> z) {
    return AbsBelow(z.re, kRealBound) & AbsBelow(z.im, kQuadrantBound_32f);
  }

  static Complex<F32x4> Fast(Complex<F32x4> z) {
    const F32x4 exp = ExpBy128_32f::Combine(ExpBy128_32f::Reduce(z.re));
    const auto [sine, cosine] = SinCos(z.im);
    return {cosine * exp, sine * exp};
  }
};

// ---- Computed in double precision ----

// e^x = (head + rest) * scale
template <class V>
struct ScaledExp {
  V head, rest, scale;
};

constexpr double kExpStepHi = 0x1.62e42fefap-7;  // 36 bits, so that k * kExpStepHi is exact
constexpr double kExpStepLo = 0x1.cf79abc9e3b3ap-46;

// x = (m + j/64) * ln 2 + r, so that e^x = 2^m * 2^(j/64) * e^r.
template <class V>
ExpReduced<V> ReduceByTable(V x) {
  return ReduceExp<6>(x, kExpStepHi, kExpStepLo);
}

// The series is that of (e^r - 1 - r) / r^2.
template <class V, size_t N>
ScaledExp<V> TabledExp(const ExpReduced<V>& x, const double (&series)[N]) {
  const auto [m, j, r] = x;
  const V expm1 = Horner(r, series) * r * r + r;
  const auto power = Gather(Exp2Frac64Table, j);
  return {.head = power.hi, .rest = (expm1 + power.lo) * power.hi, .scale = PowerOfTwo(m)};
}

// z reduced: its real part for the exponential, its imaginary part for the sine and cosine.
template <class V, class Angle = TabledAngle<16, V>>
struct ReducedExp {
  ExpReduced<V> x;
  Angle y;
};

// A Variant has the formula for y >= 0. The rest follows by conjugation, which also keeps the sign of a zero.
template <class Variant>
struct ExpInDouble : ComplexExpKernel {
  using Control = Controls<X87Extended, typename Variant::Control>;
  using Pack = typename Variant::Pack;
  static constexpr int kBlock = 4;

  // This comparison raises invalid for a NaN.
  template <class V>
  static auto Moderate(V part) {
    return Less(Abs(part), LaneType<V>{512});
  }

  static auto InRange(auto z) { return Moderate(z.re) & Moderate(z.im); }

  // A part beyond the gate is replaced by zero, so that it raises no flag here. Both parts are reduced
  // before either is expanded: the reductions are short and independent, and the compiler then schedules
  // the table look-ups and series of the two halves together.
  template <class V>
  static auto Begin(Complex<V> z) {
    return Variant::Begin(KeepIf(Moderate(z.re), z.re), KeepIf(Moderate(z.im), Abs(z.im)));
  }
  template <class V>
  static Complex<V> Finish(const auto& begun, Complex<V> z) {
    const auto w = Variant::Finish(begun);
    return {w.re, FlipSign(w.im, SignBit(z.im))};
  }
  template <class V>
  static Complex<V> Fast(Complex<V> z) {
    return Finish(Begin(z), z);
  }
};

// Largest error: 0.501 ulp, at (0x1.2d5898p3, -0x1.000004p-126).
struct Exp_32fc_A24 {
  using Control = RoundToNearest;
  using Pack = Complex<F32x4>;

  static constexpr double kExpSeries[] = {1.0 / 2, 1.0 / 6};
  using Angle = TabledAngle<16, F64x4, 3>;

  static ReducedExp<F64x4, Angle> Begin(F32x4 x, F32x4 y) {
    return {ReduceByTable(Widen(x)), Angle(Widen(y))};
  }

  static Pack Finish(const ReducedExp<F64x4, Angle>& z) {
    const auto [head, rest, scale] = TabledExp(z.x, kExpSeries);
    const F64x4 exp = (head + rest) * scale;
    const SineTerms<F64x4> sine = z.y.Expand(0);
    const SineTerms<F64x4> cosine = z.y.Expand(1);
    return {Narrow((cosine.head + cosine.Rest()) * exp), Narrow((sine.head + sine.Rest()) * exp)};
  }
};

// Both factors are carried as sums of two, so that only their product is rounded at full size.
// Largest error: 0.978 ulp, at (-0x1.8e10554a982e8p7, 0x1.5a67c3d1f31a7p-768), in a subnormal part.
struct Exp_64fc {
  using Control = RoundToNearestWithSubnormals;  // all but 21 bits of a tiny imaginary part may be subnormal
  using Pack = Complex<F64x4>;

  static constexpr double kExpSeries[] = {0.5, 0x1.55555555548f8p-3, 0x1.5555555558fccp-5,
                                          0x1.111123aaf20d3p-7, 0x1.6c16a1c2a3ffdp-10};
  // The sine is as small as y may be. This factor keeps the low part of its product normal.
  static constexpr double kLift = 0x1p100;

  template <class V>
  static HiLo<V> Factor(V head, V rest) {
    return WithShortHead(FastTwoSum(head, rest));
  }

  template <class V>
  static ReducedExp<V> Begin(V x, V y) {
    return {ReduceByTable(x), TabledAngle<16, V>(y)};
  }

  template <class V>
  static Complex<V> Finish(const ReducedExp<V>& z) {
    const auto [head, rest, scale] = TabledExp(z.x, kExpSeries);
    const HiLo<V> exp = Factor(head, rest);
    const SineTerms<V> sine = z.y.Expand(0);
    const SineTerms<V> cosine = z.y.Expand(1);
    const HiLo<V> re = ShortHeadProduct(Factor(cosine.head, cosine.Rest()), exp);
    const HiLo<V> im = ShortHeadProduct(Factor(sine.head * kLift, sine.Rest() * kLift), exp);

    // The imaginary part may be subnormal. A head of one word mostly scales exactly even then.
    const HiLo<V> imHead = SplitAtHighWord(im.hi);
    const V imScale = scale * (1 / kLift);
    return {(re.hi + re.lo) * scale, imHead.hi * imScale + (im.lo + imHead.lo) * imScale};
  }
};

}  // namespace

QRODK_IMPLEMENT(Exp_32fc_A21, PatchedLanes<Exp_32fc_A21>);
QRODK_IMPLEMENT(Exp_32fc_A24, PatchedLanes<ExpInDouble<Exp_32fc_A24>>);
QRODK_IMPLEMENT(Exp_64fc, PatchedLanes<ExpInDouble<Exp_64fc>>);

}  // namespace qrodk
