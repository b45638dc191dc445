// Division and reciprocal in double precision. The only warning is a zero divisor.
#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/reciprocal.h"
#include "numeric/x87.h"

namespace qrodk {
namespace {

qroStatus SingularIf(bool zeroDivisor) { return zeroDivisor ? qroStatusSingularityWarning : qroStatusOk; }

// x/y = (1/y) * x in the extended format, where no product of four doubles can overflow or underflow.
// Largest error: 0.501 ulp, at 0x1.164d7f69e95dp5 / -0x1.4d424d4d00c86p6.
struct Div_64f_A50 {
  using Control = X87Extended;
  using Pack = Four<double>;
  static constexpr int kBlock = 4;

  static Four<Extended> Load(const Pack& x) {
    return Generate<Four<Extended>, 4>([&](size_t k) { return x87::Load(x[k]); });
  }

  // A zero, an infinity or a NaN among the divisors shows in their product, which is tested as a float.
  static bool InRange(const Pack& /*x*/, const Pack& y) {
    return AbsInRange(static_cast<float>(ProductOfFour(Load(y))), 0x1p-149f, kInfinity<float>);
  }

  static Pack Fast(const Pack& x, const Pack& y) {
    const Four<Extended> inverse = Reciprocals(Load(y));
    const auto quotient = [&](size_t k) { return inverse[k] * static_cast<Extended>(x[k]); };
    // Without Opaque the compiler reads two x87 stores back in one load, which stalls.
    return Generate<Pack, 4>([&](size_t k) { return Opaque(static_cast<double>(quotient(k))); });
  }

  static Outcome<double> Elem(double x, double y) {
    if (IsFinite(y) && !IsZero(y))
      return static_cast<double>(ReciprocalAsOfFour(x87::Load(y)) * x87::Load(x));

    // Of two NaNs the x87 unit prefers a quiet one, but loading makes both quiet.
    const auto quiet = [](double nan) { return (Bits(nan) & Format<double>::kQuietBit) != 0; };
    if (IsNan(x) && IsNan(y) && quiet(x) != quiet(y)) {
      x87::RaiseInvalid();
      return quiet(x) ? x : y;
    }
    return {static_cast<double>(x87::Load(x) / x87::Load(y)), SingularIf(IsZero(y))};
  }
};

// The IEEE quotient, correctly rounded. Under denormals-are-zero a subnormal divisor warns in the tail, where
// it is compared with zero, but not in a block, where its bits decide.
struct Div_64f_A53 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 2;

  static Mask64x2 InRange(F64x2 /*x*/, F64x2 y) { return NotEqual(y, 0.0); }
  static F64x2 Fast(F64x2 x, F64x2 y) { return x / y; }
  static Outcome<double> Elem(double x, double y) { return {x / y, SingularIf(IsFinite(x) && IsZero(y))}; }
  static Outcome<double> TailElem(double x, double y) { return {x / y, SingularIf(IsFinite(x) && y == 0.0)}; }
};

struct Inv_64f_A53 {
  using Control = RoundToNearest;
  static constexpr int kBlock = 2;

  static Mask64x2 InRange(F64x2 y) { return NotEqual(y, 0.0); }
  static F64x2 Fast(F64x2 y) { return 1.0 / y; }
  static Outcome<double> Elem(double y) { return Div_64f_A53::Elem(1.0, y); }
};

// The even elements of a block share one division, and the odd ones another.
// Largest error: 3.039 ulp, at 0x1.0350546c61c54p32.
struct Inv_64f_A50 {
  using Control = RoundToNearest;
  using Pack = Four<F64x2>;
  static constexpr int kBlock = 8;

  // Just inside 2^-255.5 and 2^255.5, so that a product of four and its reciprocal are both normal.
  static auto Moderate(auto y) { return AbsInRange(y, 0x1.6a09fp-256, 0x1.6a09ep255); }

  static Mask32x4 InRange(const Pack& y) { return Moderate(F64x4{y[0], y[1]}) & Moderate(F64x4{y[2], y[3]}); }
  static Pack Fast(const Pack& y) { return Reciprocals(y); }
  static Outcome<double> Elem(double y) { return Moderate(y) ? ReciprocalAsOfFour(y) : Inv_64f_A53::Elem(y); }
};

}  // namespace

QRODK_IMPLEMENT(Div_64f_A50, GatedBlocks<Div_64f_A50, Tail::kElem>);
QRODK_IMPLEMENT(Div_64f_A53, GatedBlocks<Div_64f_A53, Tail::kElem>);
QRODK_IMPLEMENT(Inv_64f_A50, GatedBlocks<Inv_64f_A50, Tail::kElem>);
QRODK_IMPLEMENT(Inv_64f_A53, GatedBlocks<Inv_64f_A53>);

}  // namespace qrodk
