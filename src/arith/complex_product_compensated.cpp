// Complex Mul, MulByConj and Div in full double precision. Each part of z * w or z * conj(w) is a sum of two
// products xy + uv, which may cancel to any depth, so the products are carried with their rounding errors.
// Ordinary magnitudes are done in pairs of doubles; the rest go to the x87 unit, whose exponent range needs
// no scaling.
#include "frame/loops.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "numeric/x87.h"

namespace qrodk {
namespace {

// ---- xy + uv in double ----

// x rounded to 26 bits, whatever the rounding mode, and the exact rest. That has a sign, and so 26 bits too.
HiLo<F64x2> SplitToNearest(F64x2 x) {
  constexpr uint64_t kHalfUnit = (~kHead26Mask + 1) / 2;
  const F64x2 hi = FromBits((Bits(x) + kHalfUnit) & kHead26Mask);
  return {hi, x - hi};
}

// xy, rounded, and its error. Every step of the error is exact in any rounding mode, unless it is flushed.
HiLo<F64x2> ProductOfHalves(F64x2 x, F64x2 y) {
  const auto [x1, x2] = SplitToNearest(x);
  const auto [y1, y2] = SplitToNearest(y);
  const F64x2 product = x * y;
  return {product, (((x1 * y1 - product) + x1 * y2) + x2 * y1) + x2 * y2};
}

// The same in twice the steps, which define the result where the caller's mode flushes some of them.
// x1 y2 and x2 y1 are added one at a time: their sum can need 54 bits.
template <class V>
HiLo<V> ProductOfThirds(V x, V y) {
  const auto [x1, x2, x3] = SplitInThree(x);
  const auto [y1, y2, y3] = SplitInThree(y);
  const V product = x * y;
  const V leading = ((x1 * y1 - product) + x1 * y2) + x2 * y1;
  const V middle = (leading + (x1 * y3 + x2 * y2)) + x3 * y1;
  return {product, (middle + (x2 * y3 + x3 * y2)) + x3 * y3};
}

// The sum of the rounded products, and the three rounding errors together.
template <class V>
HiLo<V> SumOfProducts(HiLo<V> p, HiLo<V> q) {
  // Where q is the larger, the two change places.
  const auto swap = Less(Abs(p.hi), Abs(q.hi));
  const HiLo<V> sum = FastTwoSum(Select(swap, q.hi, p.hi), Select(swap, p.hi, q.hi));
  return {sum.hi, (sum.lo + Select(swap, q.lo, p.lo)) + Select(swap, p.lo, q.lo)};
}

// ---- xy + uv in extended precision ----

// Dekker's product, exact for doubles.
HiLo<Extended> DekkerProduct(Extended x, Extended y) {
  constexpr Extended kSplitter = 0x1p33L + 1;  // leaves 31 bits in the head
  const auto [xHi, xLo] = SplitByFactor(x, kSplitter);
  const auto [yHi, yLo] = SplitByFactor(y, kSplitter);
  const HiLo<Extended> sum = FastTwoSum(xHi * yHi, xHi * yLo + xLo * yHi);
  return {sum.hi, xLo * yLo + sum.lo};
}

Extended SumOfProducts(HiLo<Extended> p, HiLo<Extended> q) {
  const HiLo<Extended> heads = TwoSum(p.hi, q.hi);
  const HiLo<Extended> tails = TwoSum(p.lo, q.lo);
  return ((heads.hi + tails.hi) + heads.lo) + tails.lo;
}

// ---- The two products, in either precision ----

template <class V>
using Sums = Complex<decltype(SumOfProducts(HiLo<V>{}, HiLo<V>{}))>;

template <auto Product, class V>
Sums<V> Times(Complex<V> z, Complex<V> w) {
  return {SumOfProducts(Product(z.re, w.re), Product(-z.im, w.im)),
          SumOfProducts(Product(z.re, w.im), Product(z.im, w.re))};
}

template <auto Product, class V>
Sums<V> TimesConj(Complex<V> z, Complex<V> w) {
  return {SumOfProducts(Product(z.re, w.re), Product(z.im, w.im)),
          SumOfProducts(Product(-z.re, w.im), Product(z.im, w.re))};
}

// ---- The operations ----
//
// Each has four paths:
//
//   Pair     two elements whose parts all have high words from kGateStart up to kPairGateEnd
//   Lane     of any other pair, an element in range up to kLaneGateEnd: the same, with an extended last step
//   Dekker   any other element whose parts are finite and not zero
//   Special  the rest, by the plain formula: beside a zero there is nothing to cancel

constexpr uint32_t kGateStart = HighWord(0x1p-484);  // the last bit of a product is at least 2^-1072
constexpr double kNoFlushBound = 0x1p-459;           // from here on it is a normal number

using ComplexPair = Complex<F64x2>;
using ComplexExtended = Complex<Extended>;

Extended ExtendedSum(HiLo<double> x) { return x87::Load(x.hi) + x87::Load(x.lo); }

// What Mul and MulByConj share. Formula::Multiply is Times or TimesConj.
template <class Formula>
struct Multiplication : Formula {
  static constexpr uint32_t kLaneGateEnd = HighWord(0x1p511);  // the sum of two products is finite
  static constexpr uint32_t kPairGateEnd = kLaneGateEnd + 1;

  template <auto Product>
  static ComplexPair Pair(ComplexPair z, ComplexPair w) {
    const auto [re, im] = Formula::template Multiply<Product>(z, w);
    return {re.hi + re.lo, im.hi + im.lo};
  }

  static ComplexExtended Lane(Complex<double> z, Complex<double> w) {
    const auto [re, im] = Formula::template Multiply<ProductOfThirds<double>>(z, w);
    return {ExtendedSum(re), ExtendedSum(im)};
  }

  static ComplexExtended Dekker(ComplexExtended z, ComplexExtended w) {
    return Formula::template Multiply<DekkerProduct>(z, w);
  }
};

// Largest error: 0.501 ulp.
struct Mul {
  template <auto Product>
  static auto Multiply(auto z, auto w) {
    return Times<Product>(z, w);
  }

  static ComplexExtended Special(ComplexExtended z, ComplexExtended w) {
    return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
  }
};

// Largest error: 0.501 ulp.
struct MulByConj {
  template <auto Product>
  static auto Multiply(auto z, auto w) {
    return TimesConj<Product>(z, w);
  }

  // The negation changes the sign of a NaN too; Load keeps the compiler from making a subtraction of it.
  static ComplexExtended Special(ComplexExtended z, ComplexExtended w) {
    return {z.re * w.re + z.im * w.im, x87::Load(-(z.re * w.im)) + z.im * w.re};
  }
};

// z / w = z * conj(w) * (1 / |w|^2).
// Largest error: 0.992 ulp; 1.516 ulp in a part that cancels to below 2^-1016.
struct Div {
  // Far enough from 2^511 for the tail of 1 / |w|^2 to be a normal number.
  static constexpr uint32_t kLaneGateEnd = HighWord(0x1p484) + 1;
  static constexpr uint32_t kPairGateEnd = kLaneGateEnd;

  // |w|^2, from x^2 = h^2 + (x - h)(x + h) with h the head of x.
  template <class V>
  static HiLo<V> Norm(Complex<V> w) {
    const V large = Max(Abs(w.re), Abs(w.im));
    const V small = Min(Abs(w.re), Abs(w.im));
    const auto [largeHi, largeLo] = SplitInHalves(large);
    const auto [smallHi, smallLo] = SplitInHalves(small);
    const HiLo<V> heads = FastTwoSum(largeHi * largeHi, smallHi * smallHi);
    return {heads.hi, heads.lo + (largeLo * (large + largeHi) + smallLo * (small + smallHi))};
  }

  // 1/s = q / (1 - e) = q + q * (e + e^2 + ...), where q is the head of 1/s and e = 1 - sq.
  template <class V>
  static HiLo<V> Reciprocal(HiLo<V> s) {
    const V q = KeepBits(1.0 / s.hi, kHead26Mask);
    const V e = (1.0 - s.hi * q) - s.lo * q;
    return {q, ((1.0 + e) * e) * q};
  }

  // n * r, where r.hi is a head. With n cut likewise, the leading product is exact.
  static F64x2 Scaled(HiLo<F64x2> n, HiLo<F64x2> r) {
    const HiLo<F64x2> sum = FastTwoSum(n.hi, n.lo);
    const auto [head, cut] = SplitInHalves(sum.hi);
    const F64x2 rest = cut + sum.lo;
    return r.hi * head + (r.hi * rest + (head * r.lo + rest * r.lo));
  }

  template <auto Product>
  static ComplexPair Pair(ComplexPair z, ComplexPair w) {
    const HiLo<F64x2> r = Reciprocal(Norm(w));
    const auto [re, im] = TimesConj<Product>(z, w);
    return {Scaled(re, r), Scaled(im, r)};
  }

  static ComplexExtended Lane(Complex<double> z, Complex<double> w) {
    const Extended r = ExtendedSum(Reciprocal(Norm(w)));
    const auto [re, im] = TimesConj<ProductOfThirds<double>>(z, w);
    return {ExtendedSum(re) * r, ExtendedSum(im) * r};
  }

  static ComplexExtended OverNorm(ComplexExtended numerator, ComplexExtended w) {
    const Extended r = 1 / (w.re * w.re + w.im * w.im);
    return {numerator.re * r, numerator.im * r};
  }

  static ComplexExtended Dekker(ComplexExtended z, ComplexExtended w) {
    return OverNorm(TimesConj<DekkerProduct>(z, w), w);
  }

  static ComplexExtended Special(ComplexExtended z, ComplexExtended w) {
    return OverNorm({z.re * w.re + z.im * w.im, z.im * w.re - z.re * w.im}, w);
  }
};

// ---- Choosing the path ----

template <class Operation>
struct Compensated {
  using Control = X87Extended;
  static constexpr int kBlock = 2;

  static bool InRange(Complex<double> z, Complex<double> w, uint32_t end = Operation::kPairGateEnd) {
    return All(PartsInRange(F64x4{{z.re, z.im}, {w.re, w.im}}, end));
  }

  // A lane stands for one part of either element, which will do for a gate that passes whole blocks.
  static Mask32x4 InRange(ComplexPair z, ComplexPair w) {
    return PartsInRange({z.re, z.im}, Operation::kPairGateEnd) &
           PartsInRange({w.re, w.im}, Operation::kPairGateEnd);
  }

  static ComplexPair Fast(ComplexPair z, ComplexPair w) {
    const Mask32x4 tiny =
        AbsBelow(F64x4{z.re, z.im}, kNoFlushBound) | AbsBelow(F64x4{w.re, w.im}, kNoFlushBound);
    if (Rarely(Any(tiny))) return Operation::template Pair<ProductOfThirds<F64x2>>(z, w);
    return Operation::template Pair<ProductOfHalves>(z, w);
  }

  static Complex<double> Elem(Complex<double> z, Complex<double> w) {
    if (InRange(z, w, Operation::kLaneGateEnd)) return Round(Operation::Lane(z, w));
    if (IsRegular(z) && IsRegular(w)) return Round(Operation::Dekker(Load(z), Load(w)));
    return Round(Operation::Special(Load(z), Load(w)));
  }

 private:
  static Mask32x4 PartsInRange(F64x4 x, uint32_t end) { return WordInRange(AbsHighWord(x), kGateStart, end); }
  static bool IsRegular(Complex<double> z) {
    return IsFinite(z.re) && IsFinite(z.im) && !IsZero(z.re) && !IsZero(z.im);
  }
  static ComplexExtended Load(Complex<double> z) { return {x87::Load(z.re), x87::Load(z.im)}; }
  static Complex<double> Round(ComplexExtended z) {
    return {static_cast<double>(z.re), static_cast<double>(z.im)};
  }
};

// Gated pairs. An element's partner decides between Pair and Lane, and so can show in its last bit. The last
// element of an odd count is paired with the first of its group of four: with itself, as in GatedBlocks, or
// with the one two places before it.
template <class Operation>
struct InPairs {
  using Kernel = Compensated<Operation>;
  using Control = typename Kernel::Control;

  template <class Call>
  static qroStatus Run(const Call& call) {
    const auto partner = [&](const auto& source) {
      return source.template Load<Complex<double>>(call.count - 3);
    };
    const auto passes = [](auto z, auto w) { return Kernel::InRange(z, w); };
    Call paired = call;
    if (call.count % 4 == 3 && !call.WithSources(partner, passes)) {
      paired.count -= 1;
      RedoBlock<Kernel>(call, paired.count, call.count, qroStatusOk);
    }
    return GatedBlocks<Kernel>::Run(paired);
  }
};

}  // namespace

QRODK_IMPLEMENT(Mul_64fc_A53, InPairs<Multiplication<Mul>>);
QRODK_IMPLEMENT(MulByConj_64fc_A53, InPairs<Multiplication<MulByConj>>);
QRODK_IMPLEMENT(Div_64fc_A53, InPairs<Div>);

}  // namespace qrodk
