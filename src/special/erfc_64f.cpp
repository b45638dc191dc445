// The complementary error function in double precision: erfc(a) = e^(-a^2) * R(a), and 2 minus that for -a.
#include "frame/loops.h"
#include "special/gaussian.h"
#include "special/tables/erfc_64f.h"

namespace qrodk {
namespace {

constexpr double kUnderflowBound = 0x1.a8b12fc6e4891p4;  // 26.543258: beyond it erfc is subnormal

// A Variant has two formulas: Fast, and Tiny for the results next to underflow and below.
template <class Variant>
struct Erfc_64f : Variant {
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static auto InRange(auto x) { return AbsBelow(x, kUnderflowBound); }

  static Outcome<double> Elem(double x) {
    if (InRange(x)) return Variant::Fast(x);
    if (IsNan(x)) return Variant::kQuietsNan ? x + x : x;
    if (IsNegative(x)) return 2.0;
    if (IsInfinite(x)) return 0.0;
    return {x < Variant::kZeroBound ? Variant::Tiny(x) : 0.0,
            x > kUnderflowBound ? qroStatusUnderflowWarning : qroStatusOk};
  }
};

// Largest error: 3.100 ulp, at 0x1.a518fe773ecbp-1.
struct Erfc_64f_A50 {
  using Control = RoundToNearest;

  static constexpr bool kQuietsNan = false;
  static constexpr double kZeroBound = 0x1.b39dc41e48bfdp4;  // 27.226017: from here on erfc rounds to 0

  static auto Fast(auto x) { return ErfcAsTail(x).WithSplitSquare(PieceAt(ErfcTable_64f_A50, x)); }
  static double Tiny(double x) { return Fast(x); }
};

// Largest error: 0.754 ulp, at 0x1.a84eb95380056p4.
struct Erfc_64f_A53 {
  // The low part of a normal result may be subnormal, and carries all but 8 of its bits.
  using Control = RoundToNearestWithSubnormals;

  static constexpr bool kQuietsNan = true;
  static constexpr double kZeroBound = 0x1.b39ddp4;  // 27.226028

  static auto Fast(auto x) {
    return ErfcAsTail(x).InTwoParts(PieceAt(ErfcTable_64f_A53, x), GaussianPowersRounded);
  }

  // Scaled apart, the two parts would each be rounded to a subnormal.
  static double Tiny(double x) {
    const auto [tail, scale] = ErfcAsTail(x).Unscaled(PieceAt(ErfcTable_64f_A53, x), GaussianPowersRounded);
    return (tail.hi + tail.lo) * scale;
  }
};

}  // namespace

QRODK_IMPLEMENT(Erfc_64f_A50, GatedBlocks<Erfc_64f<Erfc_64f_A50>>);
QRODK_IMPLEMENT(Erfc_64f_A53, GatedBlocks<Erfc_64f<Erfc_64f_A53>>);

}  // namespace qrodk
