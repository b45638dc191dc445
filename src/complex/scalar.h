// The scalar complex kernels: each holds the whole definition of its function, special values included. They
// compute in extended precision and round each part to double once.
//
// The caller holds an X87Extended guard. The kernels touch no control word and give no warning: what is
// unusual about an element shows only in its result and in the flags. A subnormal part of a result raises
// underflow in the SSE unit, even if it is exact.
#pragma once

#include "frame/control.h"
#include "numeric/arithmetic.h"
#include "numeric/mask.h"

namespace qrodk {

Complex<double> ComplexSqrt(Complex<double> z);

Complex<double> ComplexExp(Complex<double> z);
Complex<double> ComplexLn(Complex<double> z);
Complex<double> ComplexLog10(Complex<double> z);
Complex<double> ComplexLnOfPow(Complex<double> base, Complex<double> exponent);  // exponent * ln base

Complex<double> ComplexSin(Complex<double> z);
Complex<double> ComplexCos(Complex<double> z);
Complex<double> ComplexTan(Complex<double> z);
Complex<double> ComplexAsin(Complex<double> z);
Complex<double> ComplexAcos(Complex<double> z);
Complex<double> ComplexAtan(Complex<double> z);

Complex<double> ComplexSinh(Complex<double> z);
Complex<double> ComplexCosh(Complex<double> z);
Complex<double> ComplexTanh(Complex<double> z);
Complex<double> ComplexAsinh(Complex<double> z);
Complex<double> ComplexAcosh(Complex<double> z);
Complex<double> ComplexAtanh(Complex<double> z);

// z, with underflow raised if a part of it is subnormal.
template <class T>
[[gnu::always_inline]] inline Complex<T> SignalIfSubnormal(Complex<T> z) {
  if (Rarely(IsSubnormal(z.re) || IsSubnormal(z.im))) RaiseUnderflow<T>();
  return z;
}

// A scalar kernel on elements of either precision, as in ComplexElem<ComplexLn>(z). Floats are widened and
// narrowed under the SSE control in force.
template <auto Kernel, class T, class... More>
Complex<T> ComplexElem(Complex<T> z, More... more) {
  if constexpr (std::is_same_v<T, double>) {
    return Kernel(z, more...);
  } else {
    return SignalIfSubnormal(Narrow(Kernel(Widen(z), Widen(more)...)));
  }
}

}  // namespace qrodk
