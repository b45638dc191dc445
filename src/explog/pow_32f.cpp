// Powers in single precision: x^y = e^t, where t = y * ln x is computed in double.
#include "explog/pow.h"
#include "frame/two_passes.h"
#include "numeric/arithmetic.h"
#include "numeric/exp_reduction.h"
#include "numeric/gather.h"
#include "numeric/logarithm.h"
#include "numeric/polynomial.h"
#include "numeric/tables/log.h"
#include "numeric/tables/powers_of_two.h"

namespace qrodk {
namespace {

using namespace logarithm;
using std::numbers::ln2;

// x = 2^n * c * (1 + r), where c is the multiple of 1/256 nearest to the significand, so that
// ln x = n * ln 2 + ln c + ln(1 + r) with |r| <= 2^-9.
template <class V>
struct LnTerms {
  V ofPower, ofPoint, ofRest;
};

double InDouble(double x) { return x; }
F64x4 InDouble(F32x4 x) { return Widen(x); }

// Of a double or a F32x4, positive and normal.
template <class V>
auto SplitLn(V x) {
  // (ln(1 + r) - r) / r^2
  constexpr double kC[] = {-0x1.fffffffffcaaep-2, 0x1.55555555512c8p-2};
  const auto point = NearestRow(LnPointTable_64f, x);
  const auto n = ToDouble(IntegerExponent(x));
  using Wide = decltype(InDouble(x));
  const Wide r = InDouble(PastNearestPoint(LnPointTable_64f, x)) * point.reciprocal;
  return LnTerms<Wide>{n * ln2, point.ln, Horner(r, kC) * r * r + r};
}

// t = (k/128) * ln 2 + r, so that e^t = 2^(k/128) * e^r with |r| <= ln 2 / 256. k is in two's complement.
template <class V>
struct Reduced {
  decltype(LowWord(V{})) k;
  V r;
};

template <class V>
Reduced<V> Reduce(V t) {
  const auto k = RoundByShifter(t * (128 * std::numbers::log2e));
  return {.k = LowWord(FromBits(k.bits)), .r = t - k.value * (ln2 / 128)};
}

// Wholly in double, so that one narrowing overflows or rounds to a subnormal.
float PowOfPositive(float x, float y) {
  constexpr double kExp23 = 0x1.226af33b1fdc1p33;   // e^23 lifts any subnormal into a float's normal range
  constexpr double kSaturationBound = 0x1.6232cp9;  // 708.3965: e^t is a normal double below this |t|

  const bool lifted = IsSubnormal(x);
  const auto ln = SplitLn(lifted ? Widen(x) * kExp23 : Widen(x));
  const double t = Widen(y) * (((ln.ofRest - (lifted ? 23 : 0)) + ln.ofPower) + ln.ofPoint);
  if (!AbsBelow(t, kSaturationBound)) return IsNegative(t) ? 0.0f : RaiseOverflow<float>();

  const auto [k, r] = Reduce(t);
  const double scale = PowerOfTwoTable_64f[k & 127] * PowerOfTwo(uint64_t{k >> 7});
  return Narrow((Horner(r, 0.5, 1.0 / 6) * r * r + r) * scale + scale);
}

// Largest error: 3.225 ulp, at (0x1.008p0, 0x1.633cc4p15), where y magnifies the cubic's error in ln x; 0.599
// ulp for |y| up to 3000, at (0x1.07804ap0, -0x1.56f8eap11).
struct Pow_32f {
  using Control = RoundToNearestWithSubnormals;  // read as zero, a subnormal x would get a finite logarithm
  static constexpr int kBlock = 8;

  static constexpr double kFastBound = 0x1.5d55dp6;  // 87.3338: e^t is a normal float below this |t|

  static auto InRange(F32x4 x, F32x4 y) { return PositiveNormalLanes(x) & AbsBelow(y, kInfinity<float>); }

  static F64x4 Begin(F32x4 x, F32x4 y) {
    const auto ln = SplitLn(x);
    return Widen(y) * (ln.ofRest + (ln.ofPower + ln.ofPoint));
  }

  static Checked<F32x4> Finish(F64x4 t, F32x4 /*x*/, F32x4 /*y*/) {
    const auto [k, r] = Reduce(t);
    return {ExpBy128_32f::Combine(ExpReduced<F32x4>{k >> 7, k & 127, Narrow(r)}), AbsBelow(t, kFastBound)};
  }

  static Outcome<float> Elem(float x, float y) { return PowElem(x, y, PowOfPositive); }
};

// Blocks and Elem can differ in the last bit, so the tail's gating shows.
using PowLoop = TwoPasses<Pow_32f, Tail::kSingly>;

}  // namespace

QRODK_IMPLEMENT(Pow_32f, PowLoop);
QRODK_IMPLEMENT(Powx_32f_A21, PowxLoop<PowLoop, 2, 3, 4>);
QRODK_IMPLEMENT(Powx_32f_A24, PowxLoop<PowLoop, 2>);

}  // namespace qrodk
