// The sine and the cosine in extended precision.
#include "complex/ext/ext.h"
#include "complex/ext/trig.h"

namespace qrodk {
namespace {

using namespace ext;

// ---- Below 2^-5 ----

constexpr int kSmallExponent = -5;

// SmallSin and SmallSinCos share these, for |x| < 2^-5. The nonic starts at the same exponent as
// the octic of kCosFits, so SmallSinCos can choose for both functions with one test.
constexpr OddFits kSinFits = {
    .quinticFrom = -19,
    .nonicFrom = -11,
    .cubic = -0x1.5555555555108888p-3L,
    .quintic = {-0x1.5555555555555194p-3L, 0x1.111110e9c09c0c66p-7L},
    .nonic = {-0x1.5555555555555554p-3L, 0x1.11111111111061ccp-7L, -0x1.a01a019e39c950ap-13L,
              0x1.71dc1c257bd5b426p-19L},
};

// EvenFits::BelowOctic stops short of the octic, so each caller tests octicFrom and evaluates that
// fit itself.
constexpr EvenFits kCosFits = {
    .quarticFrom = -19,
    .octicFrom = -11,
    .quadratic = -0x1.ffffffffff54p-2L,
    .quartic = {-0x1.fffffffffffff2dep-2L, 0x1.5555551088888e7cp-5L},
    .octic = {-0x1.fffffffffffffffep-2L, 0x1.555555555553735ap-5L, -0x1.6c16c16982746e66p-10L,
              0x1.a017181e8cbb222cp-16L},
};

// The length of the fit sets the degree: two coefficients give the quintic, four the nonic.
template <size_t N>
Extended SinByHorner(Extended x, const Extended (&fit)[N]) {
  const Extended z = x * x;
  return x + x * z * Horner(z, fit);
}

QRODK_EXT_PATH Extended SmallSin(const Extended& x) {
  const int exponent = Exponent(x);
  // From -19 to -12 the quintic is evaluated here, as (x * z) times the polynomial, and not by
  // OddFits::Quintic, which multiplies by x last. An exponent of -15 takes this way; -8 and -30 go
  // to At, for the nonic and the cubic.
  const bool quintic = exponent >= kSinFits.quinticFrom && exponent < kSinFits.nonicFrom;
  return quintic ? SinByHorner(x, kSinFits.quintic) : kSinFits.At(x);
}

QRODK_EXT_PATH Extended SmallCos(const Extended& x) {
  if (Exponent(x) < kCosFits.octicFrom) return kCosFits.BelowOctic(x);
  const Extended z = x * x;
  return 1 + Series(z, z * z, kCosFits.octic);
}

QRODK_EXT_PATH ExtSinAndCos SmallSinCos(const Extended& x) {
  // Below the octic each function chooses its own shorter fit, down to the tiniest x.
  if (Exponent(x) < kCosFits.octicFrom) return {SmallSin(x), SmallCos(x)};
  return {SinByHorner(x, kSinFits.nonic), 1 + SeriesByHorner(x * x, kCosFits.octic)};
}

// ---- From 2^-5 on ----

// sin(r) / r - 1 and cos r - 1 in r^2, for |r| <= pi/4
constexpr HeadedSeries<9> kSinSeries = {
    {-0x1.554p-3L, 0x1.1p-7L},
    {-0x1.5555555555555556p-15L, 0x1.1111111111111108p-15L, -0x1.a01a01a01a019ff6p-13L,
     0x1.71de3a556c72eee2p-19L, -0x1.ae64567f53905bep-26L, 0x1.6124613951c16f3p-33L,
     -0x1.ae7f3bf16f439deep-41L, 0x1.95293fda749f14d2p-49L, -0x1.2cf78c767fd20a78p-57L}};
// This gives cos r - 1 itself, while kSinSeries still has to be multiplied by r. Both have nine
// terms in rest, which the paired SeriesByHorner needs.
constexpr HeadedSeries<9> kCosSeries = {
    {-0x1p-1L, 0x1.5p-5L},
    {0x1.57d880e280a1935ep-77L, 0x1.555555555555554ap-11L, -0x1.6c16c16c16c16bbap-10L,
     0x1.a01a01a01a00ddb8p-16L, -0x1.27e4fb7788fcba1p-22L, 0x1.1eed8efdf81f8594p-29L,
     -0x1.939747421c6dfc4p-37L, 0x1.ae7b068e586a6c14p-45L, -0x1.651bf7374b0d3e0ap-53L}};

// x - octants * pi/4. The tail gathers what each subtraction from the head loses.
template <size_t N>
Sum Subtract(Extended x, Extended octants, const Extended (&quarterPi)[N]) {
  // The first part of pi/4 takes away the bulk of x. The split then leaves a head of at most 32
  // bits to go on from.
  const Split first = SplitToBits<32>(x - octants * quarterPi[0]);
  Sum r = {first.hi, first.lo};
#pragma GCC unroll 3
  // The first and last parts are handled outside the loop, so three parts give one pass and five
  // give three. Apart from rounding, each pass keeps hi + lo equal to the old hi + lo less the
  // part.
  for (size_t i = 1; i < N - 1; ++i) {
    const Extended part = octants * quarterPi[i];
    const Extended hi = r.hi - part;
    r = {hi, ((r.lo - part) + r.hi) - hi};
  }
  const Extended last = octants * quarterPi[N - 1];
  const Extended hi = r.hi - last;
  return {hi, ((r.lo + r.hi) - last) - hi};
}

Split Joined(Sum r) { return {r.hi, r.lo, r.hi + r.lo}; }

// A Finish takes the quadrant of |x|, the remainder, and whether x is negative.
template <auto Finish>
QRODK_EXT_PATH auto ReduceLargeAndFinish(const Extended& x) {
  const Extended magnitude = ExtAbs(x);
  Quadrants reduced;
  // Beyond this exponent a multiple of pi/4 is no longer subtracted in parts, and the remainder
  // comes from ReduceHuge.
  if (Exponent(x) >= kHugeExponent) {
    reduced = ReduceHuge<12>(magnitude);
  } else {
    const int quadrant = NearestQuadrant(magnitude);
    // Subtract counts in octants, so the quadrant is doubled.
    reduced = {static_cast<uint32_t>(quadrant), Subtract(magnitude, 2 * quadrant, kQuarterPiInFive)};
  }
  return Finish(reduced.count, Joined(reduced.r), ext::IsNegative(x));
}

template <auto Finish>
QRODK_EXT_PATH auto ReduceAndFinish(const Extended& x) {
  // Larger arguments need pi/4 in five parts instead of three, or ReduceHuge.
  if (Rarely(Exponent(x) >= kFivePartExponent)) return ReduceLargeAndFinish<Finish>(x);
  const Extended magnitude = ExtAbs(x);
  const int quadrant = NearestQuadrant(magnitude);
  if (quadrant == 0) return Finish(0, {magnitude, 0, magnitude}, ext::IsNegative(x));
  // For x = 2 the quadrant is 1 and the remainder 2 - pi/2, about 0.4292. SinInQuadrant then
  // returns its cosine, 0.9093.
  return Finish(quadrant, Joined(Subtract(magnitude, 2 * quadrant, kQuarterPiInThree)), ext::IsNegative(x));
}

// s with the given head.
Sum AroundHead(Sum s, Extended head) { return {head, (s.hi - head) + s.lo}; }

Extended OnePlus(Sum s) {
  // FastTwoSum wants the larger operand first. For |r| <= pi/4 the series lies between about
  // -0.293 and 0, so the 1 is the larger.
  const Sum lead = FastTwoSum(1.0L, s.hi);
  return lead.hi + (lead.lo + s.lo);
}

Extended CosOfRemainder(Split r) {
  const Sum series = kCosSeries.At(Square(r));
  return OnePlus(FastTwoSum(series.hi, series.lo));
}

Extended SinOfRemainder(Split r) {
  const Sum series = kSinSeries.At(Square(r));
  const Sum s = FastTwoSum(series.hi, series.lo);
  // sin r = r + r * s, and |s| is at most about 0.1, so r.hi is the larger operand. The small
  // products, r.lo and the rounding error of this sum are gathered before they meet the head.
  const Sum lead = FastTwoSum(r.hi, r.hi * s.hi);
  return lead.hi + ((r.value * s.lo + r.lo * s.hi) + (r.lo + lead.lo));
}

// Two series already run side by side here, so each is one chain.
ExtSinAndCos SinCosOfRemainder(Split r) {
  const Split z = Square(r);
  const Split z2 = Square(z);
  // This replaces HeadedSeries::At, which would run each series by itself. The results come in the
  // order of the arguments, cosine first.
  const auto [cosRest, sinRest] = SeriesByHorner(z.value, kCosSeries.rest, kSinSeries.rest);
  const auto evaluate = [&](const HeadedSeries<9>& series, Extended rest) {
    const Sum s = series.WithRest(z, z2, rest);
    // With an 11-bit head, r.hi * s.hi below is exact as long as r.hi has at most 53 bits. What
    // the head leaves goes to the tail.
    return AroundHead(s, SplitToBits<11>(s.hi + s.lo).hi);
  };
  const Extended cos = OnePlus(evaluate(kCosSeries, cosRest));
  const Sum s = evaluate(kSinSeries, sinRest);
  const Sum lead = FastTwoSum(r.hi, r.hi * s.hi);
  return {lead.hi + (((r.lo * s.hi + r.value * s.lo) + r.lo) + lead.lo), cos};
}

// Quadrants 0 to 3 give sin r, cos r, -sin r and -cos r. Only the two low bits count, so a
// quadrant count that wraps around does no harm. A negative x flips the sign once more, as the
// sine is odd.
Extended SinInQuadrant(uint32_t quadrant, Split r, bool negative) {
  const Extended value = (quadrant & 1) != 0 ? CosOfRemainder(r) : SinOfRemainder(r);
  return value * MinusOneIf(((quadrant & 2) != 0) != negative);
}

Extended CosInQuadrant(uint32_t quadrant, Split r, bool /*negative*/) {
  // cos a = sin(a + pi/2), hence the next quadrant. The cosine is even, so the sign of x is
  // dropped. For x = 2, quadrant 1 becomes 2 and the result is -sin 0.4292 = -0.4161.
  return SinInQuadrant(quadrant + 1, r, false);
}

ExtSinAndCos SinCosInQuadrant(uint32_t quadrant, Split r, bool negative) {
  const auto [sin, cos] = SinCosOfRemainder(r);
  const bool odd = (quadrant & 1) != 0;
  // The cosine is negative in quadrants 1 and 2, the ones where quadrant + 1 has its second bit
  // set.
  return {(odd ? cos : sin) * MinusOneIf(((quadrant & 2) != 0) != negative),
          (odd ? sin : cos) * MinusOneIf(((quadrant + 1) & 2) != 0)};
}

// A Finish that stores the reduction instead of evaluating it, so that ExtSinCos can take it up
// later.
ExtReducedAngle KeepAngle(uint32_t quadrant, Split r, bool negative) {
  return {
      .hi = r.hi, .lo = r.lo, .value = r.value, .quadrant = quadrant, .negative = negative, .whole = false};
}

}  // namespace

Extended ExtSin(Extended x) {
  if (Exponent(x) == kNonFiniteExponent) return OutsideDomain(x);
  return Exponent(x) < kSmallExponent ? SmallSin(x) : ReduceAndFinish<SinInQuadrant>(x);
}

Extended ExtCos(Extended x) {
  if (Exponent(x) == kNonFiniteExponent) return OutsideDomain(x);
  return Exponent(x) < kSmallExponent ? SmallCos(x) : ReduceAndFinish<CosInQuadrant>(x);
}

ExtReducedAngle ExtReduceAngle(Extended x) {
  // These arguments are kept unreduced, with their sign in value, and the other fields are mere
  // fillers. ExtSinCos must look at whole before it uses them.
  if (Exponent(x) < kSmallExponent || Exponent(x) == kNonFiniteExponent)
    return {.hi = 0, .lo = 0, .value = x, .quadrant = 0, .negative = false, .whole = true};
  return ReduceAndFinish<KeepAngle>(x);
}

QRODK_EXT_PATH ExtSinAndCos ExtSinCos(const ExtReducedAngle& angle) {
  const auto& [hi, lo, value, quadrant, negative, whole] = angle;
  if (!whole) return SinCosInQuadrant(quadrant, {hi, lo, value}, negative);
  // Only whole angles can be non-finite, and they must be caught before SmallSinCos, which expects
  // |x| < 2^-5.
  if (Exponent(value) == kNonFiniteExponent) return {OutsideDomain(value), OutsideDomain(value)};
  return SmallSinCos(value);
}

ExtSinAndCos ExtSinCos(Extended x) { return ExtSinCos(ExtReduceAngle(x)); }

}  // namespace qrodk
