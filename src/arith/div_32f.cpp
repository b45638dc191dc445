// Division and reciprocal in single precision. The only warning is a zero divisor under a dividend that is
// not a NaN.
#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/x87.h"

namespace qrodk {
namespace {

qroStatus DivWarning(float x, bool zeroDivisor) {
  return zeroDivisor && !IsNan(x) ? qroStatusSingularityWarning : qroStatusOk;
}

// 1/y from the processor's estimate r, as it is or after Newton's step r * (2 - y * r).
// Largest error: 4763 ulp without the step, at -0x1.0d2ffep24; 2.862 ulp with it, at 0x1.100106p-13.
template <int NewtonSteps>
struct EstimatedInv_32f {
  using Control = RoundToNearest;
  static constexpr int kBlock = 16;

  // From here on some processors' estimates are subnormal, and come back as zero.
  static constexpr float kDivisorBound = 0x1.fep125f;

  static auto InRange(auto y) { return AbsInRange(y, kSmallestNormal<float>, kDivisorBound); }

  static auto Fast(auto y) {
    const auto r = ReciprocalEstimate(y);
    return NewtonSteps == 0 ? r : r * (2.0f - y * r);
  }

  static Outcome<float> Elem(float y) { return InRange(y) ? Fast(y) : ExactQuotient(1.0f, y); }

  // The x87 unit takes a subnormal at its value even when the caller has set denormals-are-zero.
  static Outcome<float> ExactQuotient(float x, float y) {
    return {static_cast<float>(x87::Load(x) / x87::Load(y)), DivWarning(x, IsZero(y))};
  }
};

// x/y = (1/y) * x.
// Largest error: 5077 ulp without Newton's step, at -0x1.e9eeap-33 / 0x1.f95fbp29; 3.066 ulp with it, at
// -0x1.c510c4p-8 / -0x1.f91e5ep-75.
template <int NewtonSteps>
struct EstimatedDiv_32f {
  using Inv = EstimatedInv_32f<NewtonSteps>;
  using Control = RoundToNearest;
  static constexpr int kBlock = 16;

  static auto InRange(auto /*x*/, auto y) { return Inv::InRange(y); }
  static auto Fast(auto x, auto y) { return Inv::Fast(y) * x; }
  static Outcome<float> Elem(float x, float y) {
    return InRange(x, y) ? Fast(x, y) : Inv::ExactQuotient(x, y);
  }
};

// The IEEE quotient, correctly rounded. Under denormals-are-zero a subnormal divisor warns in a block, where
// it is compared with zero, but not in the tail, where its bits decide.
struct Div_32f_A24 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 4;

  static Mask32x4 InRange(F32x4 /*x*/, F32x4 y) { return NotEqual(y, 0.0f); }
  static F32x4 Fast(F32x4 x, F32x4 y) { return x / y; }
  static Outcome<float> Elem(float x, float y) { return {x / y, DivWarning(x, y == 0.0f)}; }
  static Outcome<float> TailElem(float x, float y) { return {x / y, DivWarning(x, IsZero(y))}; }
};

struct Inv_32f_A24 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 4;

  static Mask32x4 InRange(F32x4 y) { return NotEqual(y, 0.0f); }
  static F32x4 Fast(F32x4 y) { return 1.0f / y; }
  static Outcome<float> Elem(float y) { return Div_32f_A24::Elem(1.0f, y); }
  static Outcome<float> TailElem(float y) { return Div_32f_A24::TailElem(1.0f, y); }
};

}  // namespace

QRODK_IMPLEMENT(Div_32f_A11, GatedBlocks<EstimatedDiv_32f<0>>);
QRODK_IMPLEMENT(Div_32f_A21, GatedBlocks<EstimatedDiv_32f<1>>);
QRODK_IMPLEMENT(Div_32f_A24, GatedBlocks<Div_32f_A24, Tail::kElem>);
QRODK_IMPLEMENT(Inv_32f_A11, GatedBlocks<EstimatedInv_32f<0>>);
QRODK_IMPLEMENT(Inv_32f_A21, GatedBlocks<EstimatedInv_32f<1>>);
QRODK_IMPLEMENT(Inv_32f_A24, GatedBlocks<Inv_32f_A24, Tail::kElem>);

}  // namespace qrodk
