// Declares the implementation behind each export, as impl::Name. A kernel's file defines it with
// QRODK_IMPLEMENT (loops.h).
#pragma once

#include "frame/platform.h"
#include "numeric/vector.h"

namespace qrodk {

// A scalar argument. Inside the DLL a bare float or double travels in an SSE register, but callers push
// theirs on the stack, which is where a struct goes.
template <class T>
struct ByValue {
  T value;
};

template <class Tag, class Signature>
struct Implementation;

template <class Tag, class... Argument>
struct Implementation<Tag, qroStatus(Argument...)> {
  using Signature = qroStatus(Argument...);
  static qroStatus QRODK_CALLED_FROM_OUTSIDE Run(Argument... argument);
};

namespace impl {

using Element32f = float;
using Element64f = double;
using Element32fc = Complex<float>;
using Element64fc = Complex<double>;

// The six argument lists.
template <class T>
using Unary = qroStatus(const T*, T*, int);
template <class T>
using ComplexToReal = qroStatus(const T*, decltype(T::re)*, int);
template <class T>
using RealToComplex = qroStatus(const decltype(T::re)*, T*, int);
template <class T>
using TwoSources = qroStatus(const T*, const T*, T*, int);
template <class T>
using TwoDestinations = qroStatus(const T*, T*, T*, int);
// The constraint makes ByValue<T> a complete type, without which a declaration in the DLL would count the
// wrong number of argument bytes into its stdcall symbol.
template <class T>
requires(sizeof(ByValue<T>) == sizeof(T)) using SourceAndScalar = qroStatus(const T*, ByValue<T>, T*, int);

#define QRODK_EXPORT(name, shape, type, implementation) \
  using implementation = Implementation<struct implementation##Tag, shape<Element##type>>;
#include "frame/exports.def"

}  // namespace impl
}  // namespace qrodk
