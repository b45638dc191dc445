// Invoke, for the host library.
#include <cstring>

#include "support/catalogue.h"

namespace qrodk::test {
namespace {

// The overloads of Call are told apart by the type of the function pointer. In and Out are deduced
// separately, since source and destination types may differ.
template <class In, class Out>
qroStatus Call(qroStatus (*f)(const In*, Out*, int), const Pointers& p, int len) {
  return f(static_cast<const In*>(p.src[0]), static_cast<Out*>(p.dst[0]), len);
}

template <class T>
qroStatus Call(qroStatus (*f)(const T*, const T*, T*, int), const Pointers& p, int len) {
  return f(static_cast<const T*>(p.src[0]), static_cast<const T*>(p.src[1]), static_cast<T*>(p.dst[0]), len);
}

// The second pointer is not const here, which alone separates two destinations from two sources.
template <class T>
qroStatus Call(qroStatus (*f)(const T*, T*, T*, int), const Pointers& p, int len) {
  return f(static_cast<const T*>(p.src[0]), static_cast<T*>(p.dst[0]), static_cast<T*>(p.dst[1]), len);
}

template <class T>
qroStatus Call(qroStatus (*f)(const T*, T, T*, int), const Pointers& p, int len) {
  T value;
  // The scalar is stored as bytes and is copied out to be passed by value.
  std::memcpy(&value, p.src[1], sizeof value);
  return f(static_cast<const T*>(p.src[0]), value, static_cast<T*>(p.dst[0]), len);
}

// Expands the same list as kFunctions, so both arrays have the same order.
constexpr qroStatus (*kCallers[])(const Pointers&, int) = {
#define QRODK_EXPORT(name, shape, type, implementation) \
  [](const Pointers& arrays, int len) { return Call(qros##name, arrays, len); },
#include "frame/exports.def"
};

}  // namespace

qroStatus Invoke(const Function& function, const Pointers& arrays, int len) {
  // The position in kFunctions is the index, so a copy of a Function would not do.
  return kCallers[&function - kFunctions](arrays, len);
}

}  // namespace qrodk::test
