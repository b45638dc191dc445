// The complex square root in double precision. Throughout, a = |x| and b = |y|.
#include "complex/sqrt.h"
#include "frame/two_passes.h"
#include "numeric/polynomial.h"

namespace qrodk {
namespace {

template <class V>
V Sum(HiLo<V> x) {
  return x.hi + x.lo;
}

// A part of z is infinite. A NaN for y is passed on as it is.
Complex<double> RootOfInfinite(Complex<double> z) {
  if (IsInfinite(z.im)) return {kInfinity<double>, z.im};
  if (!IsNan(z.im)) return PrincipalRoot(z, kInfinity<double>, 0.0);
  if (IsNegative(z.re)) return {z.im, kInfinity<double>};
  return z;
}

// Parts of moderate and similar size need no scaling; the others are told apart one element at a time.
// Largest error: 1.271 ulp, at (0x1.ae6851c9b8378p628, -0x1.24122e6095645p-706), where u is barely normal.
struct Sqrt_64fc_A50 {
  using Control = RoundToNearestWithSubnormals;
  using Pack = Complex<F64x4>;
  static constexpr int kBlock = 4;

  // Between these bounds no square of half a part underflows, and |z|^2 does not overflow.
  static constexpr double kLeastModerate = 0x1p-459;
  static constexpr double kEndOfModerate = 0x1p511;
  // 58 binades, as a difference of high words: a part further below the other is nothing beside it.
  static constexpr int32_t kWidestGap = 58 << 20;

  static auto Gap(auto z) { return Signed(AbsHighWord(z.re) - AbsHighWord(z.im)); }

  // 1/sqrt(x), for an x with a head of 26 bits.
  template <class V>
  static RefinedInvSqrt<V> InvSqrt(HiLo<V> x) {
    const V y = InvSqrtEstimate(x.hi);
    const V e = (x.hi * (y * y) - 1.0) + x.lo * (y * y);
    const V e2 = e * e;
    return {y, Horner(e2, -1.0 / 2, -5.0 / 16, -63.0 / 256) * e + Horner(e2, 3.0 / 8, 35.0 / 128) * e2};
  }

  // b / sqrt(x)
  template <class V>
  static HiLo<V> Quotient(V b, RefinedInvSqrt<V> inverse) {
    return ShortHeadProduct(SplitInHalves(b), {inverse.y, inverse.p * inverse.y});
  }

  static auto NeedsNoScaling(auto z) {
    const auto moderateA = AbsInRange(z.re, kLeastModerate, kEndOfModerate);
    const auto moderateB = AbsInRange(z.im, kLeastModerate, kEndOfModerate);
    const auto gap = Gap(z);
    return moderateA & moderateB & (gap <= kWidestGap) & (gap >= -kWidestGap);
  }

  static Mask32x4 InRange(Pack z) { return NeedsNoScaling(z); }

  // |z|
  template <class V>
  static HiLo<V> Begin(Complex<V> z) {
    const auto square = [](V part) {
      const auto [hi, lo] = SplitInHalves(part);
      return HiLo<V>{hi * hi, (lo * lo + hi * lo) + hi * lo};
    };
    const HiLo<V> a2 = square(z.re);
    const HiLo<V> b2 = square(z.im);
    const HiLo<V> heads = TwoSum(a2.hi, b2.hi);
    const HiLo<V> tails = TwoSum(a2.lo, b2.lo);
    const HiLo<V> sum = FastTwoSum(heads.hi, tails.hi);
    const V normHi = SplitInHalves(heads.hi).hi;
    const HiLo<V> norm = {normHi, ((tails.lo + heads.lo) + (sum.hi - normHi)) + sum.lo};
    return InvSqrt(norm).Times(Sum(norm), norm);
  }

  // With s = t^2, t = s / sqrt(s) and u = (b / 2) / sqrt(s).
  template <class V>
  static Complex<V> Finish(HiLo<V> modulus, Complex<V> z) {
    // Exact even where a is a little the larger, since modulus.hi is short.
    const HiLo<V> rough = FastTwoSum(modulus.hi, Abs(z.re));
    const HiLo<V> twice = FastTwoSum(rough.hi, rough.lo + modulus.lo);
    const HiLo<V> s = WithShortHead<V>({0.5 * twice.hi, 0.5 * twice.lo});
    const RefinedInvSqrt<V> inverse = InvSqrt(s);
    return PrincipalRoot(z, Sum(inverse.Times(Sum(s), s)), Sum(Quotient(0.5 * Abs(z.im), inverse)));
  }

  // sqrt(z) = sqrt(z / root^2) * root
  static Complex<double> Rescaled(Complex<double> z, double root) {
    const double factor = 1 / (root * root);
    const Complex<double> scaled = {z.re * factor, z.im * factor};
    const Complex<double> w = Finish(Begin(scaled), scaled);
    return {w.re * root, w.im * root};
  }

  // x is negligible: t = u = sqrt(b / 2).
  static Complex<double> NearImaginaryAxis(Complex<double> z) {
    const double b = Abs(z.im);
    const double t = AbsBelow(b, 2 * kSmallestNormal<double>) ? Sqrt(b * 0x1p199) * 0x1p-100 : Sqrt(0.5 * b);
    return PrincipalRoot(z, t, t);
  }

  // (b / 2) / sqrt(a), lifted by 2^1200 on the way, since it or its low part may be subnormal.
  static double TinyQuotient(double b, RefinedInvSqrt<double> inverse) {
    constexpr double kLiftedNormal = 0x1p178;        // 2^-1022
    constexpr double kLiftedWideEnough = 0x1.1p168;  // from here up a subnormal holds a head of 26 bits
    const auto lower = [](double v) { return v * 0x1p-1000 * 0x1p-200; };

    const HiLo<double> lifted = Quotient(b * 0x1p1000 * 0x1p199, inverse);
    const double sum = Sum(lifted);
    if (sum >= kLiftedNormal) return lower(sum);
    RaiseUnderflow<double>();
    if (sum < kLiftedWideEnough) return lower(sum);
    // The head is lowered exactly, so that the result is rounded once.
    const auto [head, rest] = WithShortHead(lifted);
    return lower(head) + lower(rest);
  }

  // y is negligible in t = sqrt(a).
  static Complex<double> NearRealAxis(Complex<double> z) {
    const double a = Abs(z.re);
    const double b = Abs(z.im);
    const RefinedInvSqrt<double> inverse = InvSqrt(SplitInHalves(a));
    const int32_t exponentOfT = Signed(HighWord(a) >> 21) - 511;
    const int32_t exponentOfB = Signed(HighWord(b) >> 20) - Format<double>::kBias;
    // Either half of b, or u itself, may be subnormal.
    const bool tiny = exponentOfB < -968 || exponentOfB - exponentOfT < -1020;
    const double u = tiny ? TinyQuotient(b, inverse) : Sum(Quotient(0.5 * b, inverse));
    return PrincipalRoot(z, Sum(inverse.Times(a, SplitInHalves(a))), u);
  }

  static Complex<double> NotFinite(Complex<double> z) {
    if (IsNan(z.im)) z.im += 1.0;
    if (IsInfinite(z.re) || IsInfinite(z.im)) return RootOfInfinite(z);
    const double nan = IsNan(z.re) ? z.re * z.re : z.im;
    return {nan, IsNan(z.im) ? z.im : nan};
  }

  static Complex<double> Elem(Complex<double> z) {
    if (NeedsNoScaling(z)) return Finish(Begin(z), z);
    if (!IsFinite(z.re) || !IsFinite(z.im)) return NotFinite(z);
    if (IsZero(z.re)) return NearImaginaryAxis(z);
    if (IsZero(z.im)) return PrincipalRoot(z, Sqrt(Abs(z.re)), 0.0);
    if (Gap(z) > kWidestGap) return NearRealAxis(z);
    if (Gap(z) < -kWidestGap) return NearImaginaryAxis(z);
    return AbsBelow(z.re, 1.0) ? Rescaled(z, 0x1p-310) : Rescaled(z, 0x1p257);
  }
};

// Any finite z, without a branch. It is scaled by the even power 2^-e that brings its larger part into
// [1, 4). With v = (|z| + a) * 2^-e and q = 1/sqrt(2v),
//
//   t = v * q * 2^(e/2),  u = b * q * 2^(-e/2).
//
// Largest error: 0.502 ulp, at (-0x0.002eee4b40463p-1022, 0x0.0000000007ca4p-1022).
struct Sqrt_64fc_A53 {
  using Control = RoundToNearestWithSubnormals;
  using Pack = Complex<F64x4>;
  static constexpr int kBlock = 4;

  static constexpr int kWidestGap = 70;  // a part further below the other, in binades, is nothing beside it

  // m * 2^e, with e even and m in [1, 4) or zero.
  struct Decomposed {
    F64x4 m;
    I32x4 e;
  };

  static F64x4 TwoTo(I32x4 n) { return FromWords(Bits(n + Format<double>::kBias) << 20); }
  static F64x4 TwoToOrZero(I32x4 n, int least) {
    return TwoTo(Select(n >= least, n, -Format<double>::kBias));
  }

  // A zero has the exponent of the smallest subnormal.
  static Decomposed Decompose(F64x4 magnitude) {
    const I32x4 lift = AbsBelow(magnitude, kSmallestNormal<double>) & Format<double>::kFractionBits;
    const F64x4 lifted = magnitude * TwoTo(lift);
    const U32x4 field = ClampShort(HighWord(lifted) >> 20, 1, 2 * Format<double>::kBias);
    const I32x4 e = (Signed(field) - Format<double>::kBias) & ~1;
    return {lifted * TwoTo(-e), e - lift};
  }

  // An x near 1, cut to 31 bits, and an estimate cut to 11 make x * y^2 exact. y is 0 if x is.
  static HiLo<F64x4> CutForEstimate(HiLo<F64x4> x) {
    const HiLo<F64x4> cut = SplitByMask(x.hi, 0xFFFFFFFFFFC00000);
    return {cut.hi, cut.lo + x.lo};
  }

  static RefinedInvSqrt<F64x4> InvSqrt(HiLo<F64x4> cut) {
    const F32x4 x = Narrow(cut.hi);
    const F32x4 y = KeepIf(NotEqual(x, 0.0f), KeepBits(InvSqrtEstimate(x), 0x7FFFE000));
    return RefineInvSqrt<7>(cut, Widen(y));
  }

  static HiLo<F64x4> Modulus(F64x4 larger, F64x4 smaller) {
    const auto square = [](F64x4 part) {
      const auto [hi, lo] = SplitInHalves(part);
      return HiLo<F64x4>{hi * hi, hi * lo + part * lo};
    };
    const HiLo<F64x4> heads = FastTwoSum(square(larger).hi, square(smaller).hi);
    const HiLo<F64x4> norm = FastTwoSum(heads.hi, (heads.lo + square(larger).lo) + square(smaller).lo);
    const HiLo<F64x4> cut = CutForEstimate(norm);
    const HiLo<F64x4> root = InvSqrt(cut).Times(norm.hi, cut);
    return FastTwoSum(root.hi, root.lo);
  }

  // Of two sums with heads of 26 bits.
  static HiLo<F64x4> Product(HiLo<F64x4> x, HiLo<F64x4> y) {
    return FastTwoSum(x.hi * y.hi, (x.hi * y.lo + y.hi * x.lo) + x.lo * y.lo);
  }

  // x * 2^n. Where that is subnormal, what its head loses in the scaling is put back together with x.lo.
  static F64x4 ScaleOnce(HiLo<F64x4> x, I32x4 n) {
    constexpr int kLiftBits = 200;
    constexpr double kLift = 0x1p200;
    constexpr int kLeastExponent = -1100;  // further down the result is zero

    const F64x4 factor = TwoToOrZero(n + kLiftBits, kLeastExponent + kLiftBits);
    const F64x4 lifted = x.hi * factor;
    const F64x4 head = lifted * (1 / kLift);
    const auto subnormal = Less(lifted, kSmallestNormal<double> * kLift);
    return head + KeepIf(subnormal, (lifted - head * kLift) + x.lo * factor) * (1 / kLift);
  }

  static Mask32x4 InRange(Pack z) {
    return AbsBelow(z.re, kInfinity<double>) & AbsBelow(z.im, kInfinity<double>);
  }

  struct Begun {
    HiLo<F64x4> v;
    Decomposed b;
    I32x4 e;
  };

  static Begun Begin(Pack z) {
    const Decomposed a = Decompose(Abs(z.re));
    const Decomposed b = Decompose(Abs(z.im));
    const I32x4 e = Select(a.e > b.e, a.e, b.e);
    const F64x4 aScaled = a.m * TwoToOrZero(a.e - e, -kWidestGap);
    const F64x4 bScaled = b.m * TwoToOrZero(b.e - e, -kWidestGap);

    const HiLo<F64x4> modulus = Modulus(Max(aScaled, bScaled), Min(aScaled, bScaled));
    const HiLo<F64x4> rough = FastTwoSum(modulus.hi, aScaled);
    return {.v = {rough.hi, rough.lo + modulus.lo}, .b = b, .e = e};
  }

  static Pack Finish(const Begun& begun, Pack z) {
    const auto& [v, b, e] = begun;
    const HiLo<F64x4> twice = FastTwoSum(2.0 * v.hi, 2.0 * v.lo);
    const auto [y, p] = InvSqrt(CutForEstimate(twice));
    const HiLo<F64x4> q = WithShortHead(FastTwoSum(y, p * y));

    const F64x4 t = Product(WithShortHead(v), q).hi * TwoTo(e >> 1);
    return PrincipalRoot(z, t, ScaleOnce(Product(SplitInHalves(b.m), q), b.e - (e >> 1)));
  }

  static Complex<double> Elem(Complex<double> z) {
    if (IsFinite(z.re) && IsFinite(z.im)) return First(Finish(Begin(Splat<Pack>(z)), Splat<Pack>(z)));
    if (IsInfinite(z.re) || IsInfinite(z.im)) return RootOfInfinite(z);
    const double nan = FromBits(Bits(IsNan(z.re) ? z.re : z.im) | Format<double>::kQuietBit);
    return {nan, OrSign(nan, SignBit(z.im))};
  }
};

}  // namespace

QRODK_IMPLEMENT(Sqrt_64fc_A50, TwoPasses<Sqrt_64fc_A50, Tail::kSingly>);
QRODK_IMPLEMENT(Sqrt_64fc_A53, TwoPasses<Sqrt_64fc_A53, Tail::kSingly>);

}  // namespace qrodk
