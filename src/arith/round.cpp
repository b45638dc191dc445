// Rounding to integral values, and the split into integral and fractional parts. All results are exact.
#include "frame/loops.h"

namespace qrodk {
namespace {

// 2^23 or 2^52. From here on every number is an integer, and up to twice this every integer is a number.
template <class V>
constexpr LaneType<V> kIntegralBound = uint64_t{1} << Format<V>::kFractionBits;

// |x| rounded to an integer in the SSE rounding mode.
template <class V>
V RoundMagnitude(V x) {
  return RoundByShifter(Abs(x), kIntegralBound<V>).value;
}

// A Rule has a Control, a Formula for |x| below the bound, which InRange tests, and OfIntegral for the rest.
template <class Rule, class T>
struct Rounding {
  using Control = typename Rule::Control;
  using Pack = Vector<T, 4>;
  static constexpr int kBlock = 8;

  static auto InRange(auto x) { return Rule::InRange(x); }
  static auto Fast(auto x) { return Rule::Formula(x); }
  static auto Elem(T x) { return InRange(x) ? Fast(x) : Rule::OfIntegral(IsNan(x) ? x + x : x); }
};

template <class Mode>
struct ToInteger {
  using Control = Mode;

  template <class V>
  static auto InRange(V x) {
    return AbsBelow(x, kIntegralBound<V>);
  }

  // The sum has no room for a fraction. A zero difference takes its sign from the mode, not from x.
  template <class V>
  static V Formula(V x) {
    const V shifter = CopySign(kIntegralBound<V>, x);
    return CopySign((x + shifter) - shifter, x);
  }
  static auto OfIntegral(auto x) { return x; }
};

// In a mode that treats both signs alike, the magnitude can be rounded, which takes fewer operations.
template <class Mode>
struct Symmetrically : ToInteger<Mode> {
  // Shares |x| with the formula.
  template <class V>
  static auto InRange(V x) {
    return WordBelow(LeadingWord(Abs(x)), LeadingWord(kIntegralBound<V>));
  }

  static auto Formula(auto x) { return OrSign(RoundMagnitude(x), SignBit(x)); }
};

// The processor takes a tie to the even integer; where that was down, the result is one more.
struct HalvesAwayFromZero : Symmetrically<RoundToNearest> {
  template <class V>
  static V Formula(V x) {
    using T = LaneType<V>;
    const V even = RoundMagnitude(x);
    return OrSign(even + KeepIf(Equal(Abs(x) - even, T{0.5}), Splat<V>(T{1})), SignBit(x));
  }
};

struct IntegralAndFraction : Symmetrically<RoundTowardZero> {
  template <class V>
  static Both<V> Formula(V x) {
    const V integral = RoundMagnitude(x);
    return {OrSign(integral, SignBit(x)), OrSign(Abs(x) - integral, SignBit(x))};
  }

  template <class T>
  static Both<T> OfIntegral(T x) {
    return {x, IsNan(x) ? x : CopySign(T{0}, x)};
  }
};

// Where the arrays overlap, the order of reads and writes shows in the results. Ceil, Floor and Modf take 32
// bytes at a time, with a float at the bound still among them, and then the tail element by element.
template <class Rule, class T>
struct In32Bytes : Rounding<Rule, T> {
  static constexpr int kBlock = 32 / sizeof(T);

  static auto InRange(auto x) { return AbsBelow(x, FromBits(Bits(kIntegralBound<T>) + 1)); }
};

template <class Rule, class T>
using OrderedRounding = GatedBlocks<In32Bytes<Rule, T>, Tail::kElem>;

// Rounding in the caller's mode. For a long array it pays to see whether that is the usual one.
struct Rint_64f {
  using Control = CallersControl;

  static qroStatus Run(const auto& call) {
    constexpr size_t kLongArray = 64;
    if (call.count >= kLongArray && CallersControl::RoundsToNearest())
      return GatedBlocks<Rounding<Symmetrically<Control>, double>>::Run(call);
    return GatedBlocks<Rounding<ToInteger<Control>, double>>::Run(call);
  }
};

}  // namespace

QRODK_IMPLEMENT(Ceil_32f, OrderedRounding<ToInteger<RoundUp>, float>);
QRODK_IMPLEMENT(Ceil_64f, OrderedRounding<ToInteger<RoundUp>, double>);
QRODK_IMPLEMENT(Floor_32f, OrderedRounding<ToInteger<RoundDown>, float>);
QRODK_IMPLEMENT(Floor_64f, OrderedRounding<ToInteger<RoundDown>, double>);
QRODK_IMPLEMENT(Trunc_32f, GatedBlocks<Rounding<Symmetrically<RoundTowardZero>, float>>);
QRODK_IMPLEMENT(Trunc_64f, GatedBlocks<Rounding<Symmetrically<RoundTowardZero>, double>>);
QRODK_IMPLEMENT(Rint_32f, GatedBlocks<Rounding<ToInteger<CallersControl>, float>>);
QRODK_IMPLEMENT(Rint_64f, Rint_64f);
QRODK_IMPLEMENT(Round_32f, GatedBlocks<Rounding<HalvesAwayFromZero, float>>);
QRODK_IMPLEMENT(Round_64f, GatedBlocks<Rounding<HalvesAwayFromZero, double>>);
QRODK_IMPLEMENT(Modf_32f, OrderedRounding<IntegralAndFraction, float>);
QRODK_IMPLEMENT(Modf_64f, OrderedRounding<IntegralAndFraction, double>);

}  // namespace qrodk
