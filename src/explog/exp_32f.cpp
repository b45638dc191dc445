// The exponential in single precision.
#include "explog/tables/exp_32f.h"
#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/exp_reduction.h"
#include "numeric/gather.h"
#include "numeric/polynomial.h"

namespace qrodk {
namespace {

constexpr float kOverflowBound = 0x1.62e43p6f;   // 88.72284: from here on e^x is beyond the largest float
constexpr float kUnderflowBound = 0x1.5d58ap6f;  // 87.33655: from minus this on e^x is subnormal

qroStatus ExpWarning(float x) {
  if (!IsFinite(x)) return qroStatusOk;
  if (x >= kOverflowBound) return qroStatusOverflowWarning;
  return x <= -kUnderflowBound ? qroStatusUnderflowWarning : qroStatusOk;
}

// e^x = 2^n * e^r, where n is the integer nearest to x / ln 2.
// Largest error: 2160 ulp, at 0x1.1ef684p6.
struct Exp_32f_A11 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kFastBound = 87.25f;
  static constexpr float kSaturationBound = 160.0f;  // beyond it the result is +Inf or 0 whatever the formula

  // e^r on [-ln 2 / 2, ln 2 / 2]
  static constexpr float kCubic[] = {1.0f, 0x1.0002f4p0f, 0x1.01ecaep-1f, 0x1.55551ap-3f};
  static constexpr double kSextic[] = {0x1.00000002662e5p0,  0x1.0000009cef2eep0,  0x1.fffffaa729c2fp-2,
                                       0x1.5554092d1e188p-3, 0x1.55589d9bc30d4p-5, 0x1.126dbd49cfe0bp-7,
                                       0x1.6ab8cdd691a9dp-10};

  template <class V, class T, size_t N>
  static V Formula(V x, const T (&polynomial)[N]) {
    const auto reduced = ReduceExp<0>(x, std::numbers::ln2_v<T>);
    return Horner(reduced.r, polynomial) * PowerOfTwo(reduced.m);
  }

  static auto InRange(auto x) { return AbsBelow(x, kFastBound); }
  static auto Fast(auto x) { return Formula(x, kCubic); }

  // Near the ends of the range, in double: one narrowing then overflows or rounds to a subnormal.
  static Outcome<float> Elem(float x) {
    if (InRange(x)) return Fast(x);
    if (IsNan(x)) return x;
    if (x >= kSaturationBound) return {kInfinity<float>, ExpWarning(x)};
    if (x < -kSaturationBound) return {0.0f, ExpWarning(x)};
    return {Narrow(Formula(Widen(x), kSextic)), ExpWarning(x)};
  }
};

// e^x = 2^n * 2^f in double, for a result that is subnormal as a float and must be rounded only once.
float SubnormalExp(float x) {
  // 2^f on [-1/2, 1/2]
  constexpr double kC[] = {0x1.00000002614ffp0,  0x1.62e430c7e922cp-1, 0x1.ebfbdadcb0ca8p-3,
                           0x1.c6aed4b951dp-5,   0x1.3b2dbbc0f45aep-7, 0x1.5f456a8a729ecp-10,
                           0x1.41d33371366f6p-13};

  const double y = Widen(x) * std::numbers::log2e;
  const auto n = RoundByShifter(y);
  const double f = y - n.value;
  const double f2 = f * f;
  const double odd = Horner<1, 2>(f2, kC) * f + kC[0];
  const double even = Horner<2, 2>(f2, kC) * f2;
  return Narrow((odd + even) * PowerOfTwo(n.bits));
}

// The two accuracies that look 2^(j/128) up. A Variant puts the result together from an ExpReduced.
template <class Variant>
struct TabledExp_32f {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kZeroBound = -0x1.9d1da2p6f;  // -103.27894: from here down the result is 0

  static auto InRange(auto x) { return AbsBelow(x, kUnderflowBound); }
  static auto Fast(auto x) { return Variant::Combine(ExpBy128_32f::Reduce(x)); }

  static Outcome<float> Elem(float x) {
    if (InRange(x)) return Fast(x);
    if (IsNan(x)) return x + x;
    if (IsInfinite(x)) return IsNegative(x) ? 0.0f : x;
    if (x <= kZeroBound) return {RaiseUnderflow<float>(), qroStatusUnderflowWarning};
    if (x < 0.0f) return {SubnormalExp(x), qroStatusUnderflowWarning};
    if (x >= kOverflowBound) return {RaiseOverflow<float>(), qroStatusOverflowWarning};

    // m may be 128, and 2^128 is not a float: compute half the result.
    ExpReduced<float> half = ExpBy128_32f::Reduce(x);
    half.m -= 1;
    return Variant::Combine(half) * 2.0f;
  }
};

// Largest error: 1.969 ulp, at -0x1.e81654p-6.
struct Exp_32f_A21 {
  template <class V>
  static V Combine(ExpReduced<V> x) {
    const V scale = FromBits(Bits(PowerOfTwo(x.m)) | Gather(ExpTable_32f_A21, x.j));
    return Horner(x.r, 1.0f, 1.0f, 0.5f) * scale;
  }
};

// Largest error: 1.000 ulp, at -0x1.9d1da2p6, the first result that is cut to zero.
using Exp_32f_A24 = ExpBy128_32f;

}  // namespace

QRODK_IMPLEMENT(Exp_32f_A11, GatedBlocks<Exp_32f_A11>);
QRODK_IMPLEMENT(Exp_32f_A21, GatedBlocks<TabledExp_32f<Exp_32f_A21>>);
QRODK_IMPLEMENT(Exp_32f_A24, GatedBlocks<TabledExp_32f<Exp_32f_A24>>);

}  // namespace qrodk
