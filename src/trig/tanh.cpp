// The hyperbolic tangent, as a piecewise polynomial in |x|. The last piece is the constant 1.
#include "frame/two_passes.h"
#include "numeric/pieces.h"
#include "trig/tables/tanh_32f.h"
#include "trig/tables/tanh_64f.h"

namespace qrodk {
namespace {

// Whether an infinite argument raises invalid, as its product with the last piece's zeros does.
enum class Infinity { kQuiet, kInvalid };

template <class T, const auto& Table, Infinity AtInfinity, class Guard = RoundToNearest>
struct Tanh {
  using Control = Guard;
  using Pack = Vector<T, 4>;
  static constexpr int kBlock = 8;

  static auto InRange(auto x) { return AbsBelow(x, kInfinity<T>); }
  static auto Fast(auto x) { return OddPiecewise(Table, x); }
  static auto Begin(auto x) { return PieceNumber(Table, x); }
  static auto Finish(auto number, auto x) { return OddPiecewise(Table, number, x); }

  static Outcome<T> Elem(T x) {
    if (InRange(x)) return Fast(x);
    if (IsInfinite(x)) {
      if (AtInfinity == Infinity::kInvalid) RaiseInvalid<T>();
      return CopySign(T{1}, x);
    }
    // A signalling NaN raises invalid in both precisions, but a double comes back as it is.
    const T quiet = Opaque(x + x);
    return std::is_same_v<T, float> ? quiet : x;
  }
};

// Largest error: 2736 ulp, at -0x1.ffffb6p-32.
using Tanh_32f_A11 = Tanh<float, TanhTable_32f_A11, Infinity::kQuiet>;
// Largest error: 1.027 ulp, at -0x1.0daba4p1.
using Tanh_32f_A21 = Tanh<float, TanhTable_32f_A21, Infinity::kQuiet>;
// Largest error: 0.514 ulp, at -0x1.18853cp2.
using Tanh_32f_A24 = Tanh<float, TanhTable_32f_A24, Infinity::kInvalid>;
// Largest error: 1.365 ulp, at 0x1.003087d990982p-1.
using Tanh_64f_A50 = Tanh<double, TanhTable_64f_A50, Infinity::kInvalid>;
// The last steps are in double-double, and the low half of a tiny normal x is subnormal.
// Largest error: 0.753 ulp, at 0x1.00160f23892b6p-4.
using Tanh_64f_A53 = Tanh<double, TanhTable_64f_A53, Infinity::kInvalid, RoundToNearestWithSubnormals>;

}  // namespace

QRODK_IMPLEMENT(Tanh_32f_A11, GatedBlocks<Tanh_32f_A11>);
QRODK_IMPLEMENT(Tanh_32f_A21, TwoPasses<Tanh_32f_A21>);
QRODK_IMPLEMENT(Tanh_32f_A24, TwoPasses<Tanh_32f_A24>);
QRODK_IMPLEMENT(Tanh_64f_A50, TwoPasses<Tanh_64f_A50>);
QRODK_IMPLEMENT(Tanh_64f_A53, TwoPasses<Tanh_64f_A53>);

}  // namespace qrodk
