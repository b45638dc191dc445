// The complex functions that have no vector formula: every element goes through a scalar kernel, which is
// more accurate than any of the names asks.
#include "complex/scalar.h"
#include "frame/two_passes.h"

namespace qrodk {
namespace {

template <auto Kernel>
struct ScalarKernel {
  using Control = X87Extended;
  static auto Elem(auto... z) { return ComplexElem<Kernel>(z...); }
};

template <auto Kernel>
using Elementwise = EachElement<ScalarKernel<Kernel>>;

// a^b = e^(b ln a). The exponential would wait for all of the logarithm, so each has a pass of its own.
// Largest error: 2.489 (1 + |b ln a|) ulp of the magnitude.
template <class T>
struct Pow {
  using Control = X87Extended;
  using Pack = Complex<T>;
  static constexpr int kBlock = 1;
  static constexpr bool kSingle = std::is_same_v<T, float>;

  static Complex<double> Begin(Pack a, Pack b) {
    if constexpr (kSingle) {
      return ComplexLnOfPow(Widen(a), Widen(b));
    } else {
      return ComplexLnOfPow(a, b);
    }
  }

  static Pack Finish(Complex<double> ln, Pack /*a*/, Pack /*b*/) {
    if constexpr (kSingle) {
      return SignalIfSubnormal(Narrow(ComplexExp(ln)));
    } else {
      return ComplexExp(ln);
    }
  }
};

}  // namespace

QRODK_IMPLEMENT(Acos_32fc, Elementwise<ComplexAcos>);
QRODK_IMPLEMENT(Acos_64fc, Elementwise<ComplexAcos>);
QRODK_IMPLEMENT(Acosh_32fc, Elementwise<ComplexAcosh>);
QRODK_IMPLEMENT(Acosh_64fc, Elementwise<ComplexAcosh>);
QRODK_IMPLEMENT(Asin_32fc, Elementwise<ComplexAsin>);
QRODK_IMPLEMENT(Asin_64fc, Elementwise<ComplexAsin>);
QRODK_IMPLEMENT(Asinh_32fc, Elementwise<ComplexAsinh>);
QRODK_IMPLEMENT(Asinh_64fc, Elementwise<ComplexAsinh>);
QRODK_IMPLEMENT(Atan_32fc, Elementwise<ComplexAtan>);
QRODK_IMPLEMENT(Atan_64fc, Elementwise<ComplexAtan>);
QRODK_IMPLEMENT(Atanh_32fc, Elementwise<ComplexAtanh>);
QRODK_IMPLEMENT(Atanh_64fc, Elementwise<ComplexAtanh>);
QRODK_IMPLEMENT(Cos_32fc, Elementwise<ComplexCos>);
QRODK_IMPLEMENT(Cos_64fc, Elementwise<ComplexCos>);
QRODK_IMPLEMENT(Cosh_32fc, Elementwise<ComplexCosh>);
QRODK_IMPLEMENT(Cosh_64fc, Elementwise<ComplexCosh>);
QRODK_IMPLEMENT(Log10_32fc, Elementwise<ComplexLog10>);
QRODK_IMPLEMENT(Log10_64fc, Elementwise<ComplexLog10>);
QRODK_IMPLEMENT(Pow_32fc, TwoPasses<Pow<float>>);
QRODK_IMPLEMENT(Pow_64fc, TwoPasses<Pow<double>>);
QRODK_IMPLEMENT(Powx_32fc, TwoPasses<Pow<float>>);
QRODK_IMPLEMENT(Powx_64fc, TwoPasses<Pow<double>>);
QRODK_IMPLEMENT(Sin_32fc, Elementwise<ComplexSin>);
QRODK_IMPLEMENT(Sin_64fc, Elementwise<ComplexSin>);
QRODK_IMPLEMENT(Sinh_32fc, Elementwise<ComplexSinh>);
QRODK_IMPLEMENT(Sinh_64fc, Elementwise<ComplexSinh>);
QRODK_IMPLEMENT(Tan_32fc, Elementwise<ComplexTan>);
QRODK_IMPLEMENT(Tan_64fc, Elementwise<ComplexTan>);
QRODK_IMPLEMENT(Tanh_32fc, Elementwise<ComplexTanh>);
QRODK_IMPLEMENT(Tanh_64fc, Elementwise<ComplexTanh>);

}  // namespace qrodk
