// What the kernels of Sin, Cos, SinCos, Tan and CIS share: the path for the elements that their formulas do
// not take.
#pragma once

#include "frame/loops.h"

namespace qrodk {

// Of any double, under rounding to nearest. An infinity gives the default NaN and raises invalid operation.
double SinCore_64f(double x);
double CosCore_64f(double x);
Both<double> SinCosCore_64f(double x);
double TanCore_64f(double x);

inline Both<float> Narrow(Both<double> y) { return {Narrow(y.first), Narrow(y.second)}; }

// A kernel adds its block, its gate and its formula to this.
template <auto Core>
struct CircularKernel {
  using Control = RoundToNearest;

  template <Scalar T>
  static auto Elem(T x) {
    const qroStatus warning = IsInfinite(x) ? qroStatusDomainWarning : qroStatusOk;
    if constexpr (std::is_same_v<T, double>) {
      return Outcome(Core(x), warning);
    } else {
      // A quiet NaN passes through without a flag: in single precision, only the warning raises one.
      return Outcome(Narrow(Core(IsInfinite(x) ? kDefaultNan<double> : Widen(x))), warning);
    }
  }
};

// Sin and Cos are one wave, sin(x + kPhase * pi/2), so a kernel can be written once for both.
struct SinKernel : CircularKernel<SinCore_64f> {
  static constexpr uint32_t kPhase = 0;
};
struct CosKernel : CircularKernel<CosCore_64f> {
  static constexpr uint32_t kPhase = 1;
};
using SinCosKernel = CircularKernel<SinCosCore_64f>;
using TanKernel = CircularKernel<TanCore_64f>;

// cos x + i sin x from a kernel of SinCos. It never warns.
template <class SinCos>
struct CISKernel : SinCos {
  template <class V>
  static Complex<V> AsComplex(Both<V> y) {
    return {.re = y.second, .im = y.first};
  }

  static auto Fast(auto x) { return AsComplex(SinCos::Fast(x)); }
  static auto Finish(const auto& begun, auto x) { return AsComplex(SinCos::Finish(begun, x)); }
  static auto Elem(auto x) { return AsComplex(SinCos::Elem(x).value); }
};

// A block that fails the gate changes the last bits of its good elements. After the last whole block, an
// element's result does not depend on its neighbours.
template <class Kernel>
using CircularLoop = GatedBlocks<Kernel, Tail::kSingly>;

}  // namespace qrodk
