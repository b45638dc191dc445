// The standard normal distribution function: Phi(-a) = e^(-a^2/2) * R(a), and Phi(a) = 1 - Phi(-a).
#include "frame/loops.h"
#include "special/gaussian.h"
#include "special/tables/cdf_norm.h"

namespace qrodk {
namespace {

// Phi(x) = b - s * e^(-x^2/2) * R(|x|), where s is the sign of x, and b is 1 for x >= 0 and 0 below. Both
// zeros count as positive.
template <class V>
GaussianTail<V, Join::kSubtract> CdfNormAsTail(V x) {
  const auto positive = GreaterEqual(x, 0.0);
  return {.rate = 0.5,
          .a = Abs(x),
          .base = Select(positive, 1.0, 0.0),
          .sign = Bits(Select(positive, 0.0, -0.0))};
}

// A Variant has the formula, which holds from kLowest to kHighest. Below the result is 0, and above it is 1.
// It also says which warning goes with that 0, and which bits of a NaN are kept.
template <class Variant>
struct CdfNorm {
  using Control = typename Variant::Control;
  using Real = std::remove_const_t<decltype(Variant::kLowest)>;
  using Pack = Vector<Real, 4>;
  static constexpr int kBlock = 4;

  static auto InRange(auto x) { return AbsBelow(x, -Variant::kLowest); }
  static auto Fast(auto x) { return Select(Greater(x, Variant::kHighest), Real{1}, Variant::Formula(x)); }

  static Outcome<Real> Elem(Real x) {
    if (IsNan(x)) return KeepBits(Abs(x + x), Variant::kNanMask);
    if (x < Variant::kLowest) return {0, IsFinite(x) ? Variant::kWarning : qroStatusOk};
    return x > Variant::kHighest ? 1 : Variant::Formula(x);
  }
};

template <const auto& Table>
struct CdfNorm_32f {
  using Control = CallersControl;

  static constexpr float kLowest = -0x1.c57228p3f;  // -14.170185: Phi is 2^-150
  static constexpr float kHighest = 0x1.5ae1p2f;    // 5.419983: Phi is 1 - 2^-25
  static constexpr qroStatus kWarning = qroStatusUnderflowWarning;
  static constexpr uint32_t kNanMask = ~0U;

  static auto Formula(auto x) { return Narrow(CdfNormAsTail(Widen(x)).Plain(PieceAt(Table, x))); }
};

// Largest error: 1.698 ulp, at -0x1.01e93cp3.
using CdfNorm_32f_A21 = CdfNorm_32f<CdfNormTable_32f_A21>;
// Largest error: 0.538 ulp, at -0x1.275cc8p3.
using CdfNorm_32f_A24 = CdfNorm_32f<CdfNormTable_64f_A26>;

struct CdfNorm_64f {
  using Control = CallersControl;

  static constexpr double kLowest = -0x1.33e21dc3f3bd7p5;  // -38.485408: Phi is 2^-1075
  static constexpr double kHighest = 0x1.095b059d67c4cp3;  // 8.292361: Phi is 1 - 2^-54
  static constexpr qroStatus kWarning = qroStatusUnderflowWarning;
  static constexpr uint64_t kNanMask = kHead26Mask;
};

// Gives up, silently, where the results become subnormal.
// Largest error: 29150106 ulp, at -0x1.193f356190f57p5.
struct CdfNorm_64f_A26 : CdfNorm_64f {
  static constexpr double kLowest = -0x1.2c27b05bf1a0ap5;  // -37.519379: Phi is 2^-1022
  static constexpr qroStatus kWarning = qroStatusOk;
  static constexpr uint64_t kNanMask = ~uint64_t{0};

  static auto Formula(auto x) { return CdfNormAsTail(x).Plain(PieceAt(CdfNormTable_64f_A26, x)); }
};

// Largest error: 3.613 ulp, at -0x1.2bdfdf9cf3d2cp5.
struct CdfNorm_64f_A50 : CdfNorm_64f {
  static auto Formula(auto x) { return CdfNormAsTail(x).WithSplitSquare(PieceAt(CdfNormTable_64f_A50, x)); }
};

// Largest error: 0.806 ulp, at -0x1.2bdcb981558fcp5; 1.003 ulp among subnormal results.
struct CdfNorm_64f_A53 : CdfNorm_64f {
  // The low part of a normal result may be subnormal, and carries all but 8 of its bits.
  using Control = RoundToNearestWithSubnormals;

  static auto Formula(auto x) {
    return CdfNormAsTail(x).InTwoParts(PieceAt(CdfNormTable_64f_A53, x), GaussianPowersCut);
  }
};

}  // namespace

QRODK_IMPLEMENT(CdfNorm_32f_A21, GatedBlocks<CdfNorm<CdfNorm_32f_A21>>);
QRODK_IMPLEMENT(CdfNorm_32f_A24, GatedBlocks<CdfNorm<CdfNorm_32f_A24>>);
QRODK_IMPLEMENT(CdfNorm_64f_A26, GatedBlocks<CdfNorm<CdfNorm_64f_A26>>);
QRODK_IMPLEMENT(CdfNorm_64f_A50, GatedBlocks<CdfNorm<CdfNorm_64f_A50>>);
QRODK_IMPLEMENT(CdfNorm_64f_A53, GatedBlocks<CdfNorm<CdfNorm_64f_A53>>);

}  // namespace qrodk
