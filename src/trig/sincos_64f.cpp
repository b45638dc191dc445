// The sine and the cosine in double precision: each by itself, together, and as cos x + i sin x.
#include "frame/two_passes.h"
#include "numeric/abreast.h"
#include "numeric/tabled_sine.h"
#include "trig/circular.h"

namespace qrodk {
namespace {

// A formula's Wave gives sin(x + phase * pi/2) for a phase of 0 or 1.

// sin(a + r) = sin a * cos r + cos a * sin r, where a is the multiple of pi/32 nearest to x.
// Largest error: 254923 ulp, at -0x1.9eb0b2ee67538p0.
struct ByAngleSum {
  static constexpr double kFastBound = 90112.0625;
  static constexpr double kStep = 1.0 / 16;

  static F64x4 Wave(F64x4 x, uint32_t phase) {
    const auto k = NearestSteps(x, kStep);
    const F64x4 r = SubtractSteps(x, k.value, kHalfPiIn3Doubles, kStep);
    const F64x4 z = r * r;
    const auto [sineSeries, cosineSeries] = SinCosSeries<2>(z);
    const F64x4 sinR = (sineSeries * z + 1.0) * r;
    const F64x4 cosR = cosineSeries * z + 1.0;
    const F64x4 sinA = SineRowAt<16>(k.bits, 0).hi;
    const F64x4 cosA = SineRowAt<16>(k.bits, 1).hi;
    return phase == 0 ? cosR * sinA + sinR * cosA : cosR * cosA - sinR * sinA;
  }
};

// The same identity with its largest terms summed without loss.
// Largest error, with either step: 0.602 ulp, at -0x1.65a1dd290660fp16.
template <int PerQuadrant>
struct ByExpansion {
  static constexpr double kFastBound = 90112.0;

  // In two halves, for loops that overlap the reduction of some blocks with the expansion of others.
  template <class V>
  static TabledAngle<PerQuadrant, V> Begin(V x) {
    return TabledAngle<PerQuadrant, V>(x);
  }
  template <class V>
  static V Finish(const TabledAngle<PerQuadrant, V>& angle, uint32_t phase) {
    const SineTerms<V> t = angle.Expand(phase);
    return t.Rest() + t.head;
  }

  template <class V>
  static V Wave(V x, uint32_t phase) {
    return Finish(Begin(x), phase);
  }
};

template <class Formula, class Wave, class V = F64x4>
struct Wave_64f : Wave {
  using Pack = V;
  static constexpr int kBlock = 4;

  static auto InRange(V x) { return AbsBelow(x, Formula::kFastBound); }
  static V Fast(V x) { return Formula::Wave(x, Wave::kPhase); }
};

// The compiler shares all that the two phases have in common, so x is reduced once.
template <class Formula, class V = F64x4>
struct BothWaves_64f : Wave_64f<Formula, SinCosKernel, V> {
  static Both<V> Fast(V x) {
    return {Formula::Wave(x, SinKernel::kPhase), Formula::Wave(x, CosKernel::kPhase)};
  }
  static auto Begin(V x) { return Formula::Begin(x); }
  static Both<V> Finish(const auto& angle, V) {
    return {Formula::Finish(angle, SinKernel::kPhase), Formula::Finish(angle, CosKernel::kPhase)};
  }
};

// Without a table: x = n * pi/2 + r with |r| <= pi/4.
// Largest error: 2.667 ulp, at -0x1.f3f972f7d5998p16.
struct SinCos_64f_A50 : SinCosKernel {
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  // sin r / r and cos r in powers of r^2
  static constexpr double kSine[] = {1.0,
                                     -0x1.5555555555549p-3,
                                     0x1.111111110f8a6p-7,
                                     -0x1.a01a019c161d5p-13,
                                     0x1.71de357b1fe7dp-19,
                                     -0x1.ae5e68a2b9cebp-26,
                                     0x1.5d93a5acfd57cp-33};
  static constexpr double kCosine[] = {1.0,
                                       -0.5,
                                       0x1.555555555554cp-5,
                                       -0x1.6c16c16c15177p-10,
                                       0x1.a01a019cb159p-16,
                                       -0x1.27e4f809c52adp-22,
                                       0x1.1ee9ebdb4b1c4p-29,
                                       -0x1.8fae9be8838d4p-37};

  static Mask32x4 InRange(F64x4 x) { return AbsBelow(x, kQuadrantBound_64f); }

  static QuadrantRemainder<F64x4> Begin(F64x4 x) { return ReduceToQuadrant(x, kHalfPiIn4Doubles); }
  static Both<F64x4> Finish(const QuadrantRemainder<F64x4>& x, F64x4) {
    const F64x4 z = x.r * x.r;
    const auto [sine, cosine] = HornersAbreast(z, kSine, kCosine);
    return TurnByQuadrants(x.n, sine * x.r, cosine);
  }
};

}  // namespace

QRODK_IMPLEMENT(Sin_64f_A26, CircularLoop<Wave_64f<ByAngleSum, SinKernel>>);
QRODK_IMPLEMENT(Sin_64f_A50, CircularLoop<Wave_64f<ByExpansion<16>, SinKernel>>);
QRODK_IMPLEMENT(Sin_64f_A53, CircularLoop<Wave_64f<ByExpansion<32>, SinKernel>>);
QRODK_IMPLEMENT(Cos_64f_A26, CircularLoop<Wave_64f<ByAngleSum, CosKernel>>);
QRODK_IMPLEMENT(Cos_64f_A50, CircularLoop<Wave_64f<ByExpansion<16>, CosKernel>>);
QRODK_IMPLEMENT(Cos_64f_A53, CircularLoop<Wave_64f<ByExpansion<32>, CosKernel>>);
QRODK_IMPLEMENT(SinCos_64f_A26, CircularLoop<BothWaves_64f<ByAngleSum>>);
// Its reduction and its polynomials are long chains: in two passes, they overlap those of the next blocks.
QRODK_IMPLEMENT(SinCos_64f_A50, TwoPasses<SinCos_64f_A50, Tail::kSingly>);
QRODK_IMPLEMENT(SinCos_64f_A53, CircularLoop<BothWaves_64f<ByExpansion<32>>>);
// Both waves and their interleaving hold more values than there are registers: in pairs and two passes,
// CIS spills less and overlaps its blocks.
QRODK_IMPLEMENT(CIS_64fc, TwoPasses<CISKernel<BothWaves_64f<ByExpansion<16>, F64x2>>, Tail::kSingly>);

}  // namespace qrodk
