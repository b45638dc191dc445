// Complex Mul, MulByConj and Div by the plain formulas. With z = a + bi and w = c + di:
//
//   z * w = (ac - bd) + (ad + bc)i      z * conj(w) = (ac + bd) + (bc - ad)i      z / w = z * conj(w) / |w|^2
//
// Nothing is scaled and no value is treated apart, so the order of the operands and the place of each minus
// decide which NaN and which zero comes out. They differ between the variants, and callers can see that.
#include "frame/loops.h"
#include "numeric/arithmetic.h"

namespace qrodk {
namespace {

template <class V>
V SumOfProducts(V x, V y, V u, V v) {
  return OrderedAdd(OrderedMul(x, y), OrderedMul(u, v));
}

template <class V>
V DifferenceOfProducts(V x, V y, V u, V v) {
  return OrderedMul(x, y) - OrderedMul(u, v);
}

template <class V>
V InverseNorm(Complex<V> w) {
  return 1 / SumOfProducts(w.re, w.re, w.im, w.im);
}

template <class V>
Complex<V> Scaled(Complex<V> z, V factor) {
  return {OrderedMul(z.re, factor), OrderedMul(z.im, factor)};
}

// ---- In the elements' own precision ----
//
// A part that cancels keeps the rounding errors of its products, so errors are in ulps of the result's
// magnitude. They hold while no product overflows and, in Div, none that matters underflows.

template <class T>
struct Native {
  using Control = RoundToNearest;
  using Pack = Complex<Vector<T>>;
  static constexpr int kBlock = 2 * kLanes<Vector<T>>;
};

// Largest error: 1.244 ulp in float, 1.246 ulp in double, of the product's magnitude.
template <class T>
struct NativeMul : Native<T> {
  template <class V>
  static Complex<V> Fast(Complex<V> z, Complex<V> w) {
    return {DifferenceOfProducts(w.re, z.re, w.im, z.im), SumOfProducts(w.re, z.im, w.im, z.re)};
  }
};

// Largest error: 1.244 ulp in float, 1.241 ulp in double, of the product's magnitude.
template <class T>
struct NativeMulByConj : Native<T> {
  template <class V>
  static Complex<V> Fast(Complex<V> z, Complex<V> w) {
    return {SumOfProducts(z.re, w.re, z.im, w.im), DifferenceOfProducts(z.im, w.re, z.re, w.im)};
  }
};

// Largest error: 3.797 ulp of the quotient's magnitude, at (0x1.3db014p0 + 0x1.9b1b74p0 i) / (0x1.9c9516p-1 +
// 0x1.3ed3cp-1 i).
struct Div_32fc_A11 : Native<float> {
  static Pack Fast(Pack z, Pack w) {
    const Pack numerator = NativeMulByConj<float>::Fast(z, w);
    const F32x4 r = InverseNorm(w);
    return {OrderedMul(numerator.re, r), OrderedMul(r, numerator.im)};
  }
};

// Largest error: 3.579 ulp of the quotient's magnitude, at (0x1.148db7df51382p44 - 0x1.6666a6dfa219ap44 i) /
// (-0x1.2155bb88f7c7cp6 + 0x1.76f70bc3a3452p6 i).
struct Div_64fc_A26 : Native<double> {
  static Pack Fast(Pack z, Pack w) {
    const F64x2 minusA = 0.0 - z.re;  // a NaN keeps its sign, and so does +0
    const Pack numerator = {SumOfProducts(z.re, w.re, z.im, w.im), SumOfProducts(minusA, w.im, w.re, z.im)};
    return Scaled(numerator, InverseNorm(w));
  }
};

// ---- Floats, computed in double ----
//
// The products are exact and nothing leaves the range before the narrowing, so each part is good to its own
// last bit however much cancels.
// Largest error: 0.500 ulp.

using Wide = Complex<F64x4>;

Wide WideMul(Wide z, Wide w) {
  return {SumOfProducts(z.re, w.re, -z.im, w.im), SumOfProducts(z.re, w.im, z.im, w.re)};
}

Wide WideMulByConj(Wide z, Wide w) {
  return {SumOfProducts(z.re, w.re, z.im, w.im), SumOfProducts(-z.re, w.im, z.im, w.re)};
}

Wide WideDiv(Wide z, Wide w) { return Scaled(WideMulByConj(z, w), InverseNorm(w)); }

template <Wide Formula(Wide, Wide)>
struct Widened {
  using Control = CallersControl;
  static constexpr int kBlock = 4;

  static Complex<F32x4> Fast(Complex<F32x4> z, Complex<F32x4> w) {
    return Narrow(Formula(Widen(z), Widen(w)));
  }
};

}  // namespace

QRODK_IMPLEMENT(Mul_32fc_A11, Map<NativeMul<float>>);
QRODK_IMPLEMENT(Mul_32fc_A24, Map<Widened<WideMul>>);
QRODK_IMPLEMENT(Mul_64fc_A26, Map<NativeMul<double>>);
QRODK_IMPLEMENT(MulByConj_32fc_A11, Map<NativeMulByConj<float>>);
QRODK_IMPLEMENT(MulByConj_32fc_A24, Map<Widened<WideMulByConj>>);
QRODK_IMPLEMENT(MulByConj_64fc_A26, Map<NativeMulByConj<double>>);
QRODK_IMPLEMENT(Div_32fc_A11, Map<Div_32fc_A11>);
QRODK_IMPLEMENT(Div_32fc_A24, Map<Widened<WideDiv>>);
QRODK_IMPLEMENT(Div_64fc_A26, Map<Div_64fc_A26>);

}  // namespace qrodk
