// The complementary error function in single precision: erfc(a) = e^(-a^2) * R(a), and 2 minus that for -a.
#include "frame/loops.h"
#include "special/gaussian.h"
#include "special/tables/erfc_32f.h"

namespace qrodk {
namespace {

constexpr float kUnderflowBound = 0x1.2639cp3f;  // 9.19455: from here on erfc is subnormal
constexpr float kZeroBound = 0x1.41bbf8p3f;      // 10.054195: from here on it rounds to 0

auto Underflows(auto x) { return WordInRange(Bits(x), Bits(kUnderflowBound), Bits(kInfinity<float>)); }
auto WithinZeroBound(auto x) { return WordBelow(MagnitudeWord(x), Bits(kZeroBound) + 1); }
qroStatus ErfcWarning(float x) { return Underflows(x) ? qroStatusUnderflowWarning : qroStatusOk; }

// One polynomial for R, and e^(-x^2) = 2^-n * e^r, where n is the integer nearest to x^2 / ln 2.
// Largest error: 4313 ulp, at 0x1.878d02p1.
struct Erfc_32f_A11 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 8;

  static constexpr float kInvLn2 = 0x1.715476p0f;
  static constexpr float kLn2 = 0x1.62e43p-1f;
  static constexpr float kCentre = 5.0f;
  // R(kCentre + t)
  static constexpr float kR[] = {0x1.c58834p-4f,  -0x1.5d2878p-6f,  0x1.0303ap-8f,    -0x1.93cfdap-11f,
                                 0x1.9cdap-13f,   -0x1.86217ap-16f, -0x1.433cf6p-17f, -0x1.aad546p-23f,
                                 0x1.bdfe64p-20f, -0x1.37b8c2p-23f, -0x1.3e58ccp-24f, 0x1.02583ap-27f,
                                 0x1.d9b8dep-30f, -0x1.dc54cap-33f};

  static auto InRange(auto x) { return AbsBelow(x, kUnderflowBound); }

  template <class V>
  static V Fast(V x) {
    const V square = x * x;
    const auto n = RoundByShifter(square * kInvLn2);
    const V r = n.value * kLn2 - square;
    // 2^-n may be subnormal, which an exponent field cannot say.
    const V scale = OrSign(PowerOfTwo(20 - n.bits) * 0x1p-20f, SignBit(x));
    const V gaussian = Horner(r, 1.0f, 1.0f, 0.5f, 1.0f / 6, 1.0f / 24) * scale;

    const V t = Abs(x) - kCentre;
    const V factor = Polynomial(t, t * t, kR);
    return factor * gaussian + Select(NegativeLanes(x), 2.0f, 0.0f);
  }

  static Outcome<float> Elem(float x) {
    if (WithinZeroBound(x)) return {Fast(x), ErfcWarning(x)};
    if (IsNan(x)) return x;
    return {IsNegative(x) ? 2.0f : 0.0f, ErfcWarning(x)};
  }
};

// In double precision, with a piecewise R.
template <const auto& Table>
struct PiecewiseErfc_32f {
  using Control = RoundToNearest;
  static constexpr int kBlock = 4;

  // -3.8325067: erfc is all but halfway between 2 and the float below
  static constexpr float kTwoBound = -0x1.ea8f94p1f;

  static auto InRange(auto x) { return WithinZeroBound(x); }
  static auto Fast(auto x) { return Narrow(ErfcAsTail(Widen(x)).Plain(PieceAt(Table, x))); }

  static Outcome<float> Elem(float x) {
    if (IsNan(x)) return x + x;
    if (x <= kTwoBound) return 2.0f;
    return {x < kZeroBound ? Fast(x) : 0.0f, ErfcWarning(x)};
  }
};

// Largest error: 2.085 ulp, at 0x1.07ec2cp3.
using Erfc_32f_A21 = PiecewiseErfc_32f<ErfcTable_32f_A21>;
// Largest error: 0.545 ulp, at 0x1.18bbcap3.
using Erfc_32f_A24 = PiecewiseErfc_32f<ErfcTable_32f_A24>;

// GatedBlocks for a gate that lets subnormal results pass, so that a fast block can warn too. Which blocks
// are fast shows at kTwoBound, where Fast rounds down and Elem gives 2.
template <class Kernel>
struct WarningBlocks {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    qroStatus status = qroStatusOk;
    const size_t end = call.count - call.count % Kernel::kBlock;
    for (size_t first = 0; first < end; first += Kernel::kBlock) {
      // Before the results are stored, perhaps in the arguments' place.
      const bool underflows = Any(Underflows(call.src1.template Load<F32x4>(first)));
      if (!TryBlock<Kernel>(call, first)) {
        status = RedoBlock<Kernel>(call, first, first + Kernel::kBlock, status);
      } else if (Rarely(underflows)) {
        status = qroStatusUnderflowWarning;
        ReportElementError(status);
      }
    }
    return DoTailElements<Kernel, Tail::kElem>(call, end, status);
  }
};

}  // namespace

QRODK_IMPLEMENT(Erfc_32f_A11, GatedBlocks<Erfc_32f_A11>);
QRODK_IMPLEMENT(Erfc_32f_A21, WarningBlocks<Erfc_32f_A21>);
QRODK_IMPLEMENT(Erfc_32f_A24, WarningBlocks<Erfc_32f_A24>);

}  // namespace qrodk
