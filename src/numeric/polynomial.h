// Polynomials. Coefficients run from the constant term upward, and may be scalars or vectors.
#pragma once

#include "numeric/vector.h"

namespace qrodk {

// c0 + x * (c1 + x * (c2 + ...))
template <class V>
constexpr V Horner(V x, auto c0, auto c1, auto... higher) {
  if constexpr (sizeof...(higher) == 0) {
    return c1 * x + c0;
  } else {
    return Horner(x, c1, higher...) * x + c0;
  }
}

// The same over c[From], c[From + Step], ... to the end of c. With Step = 2 and x^2 for x, From = 0 and 1
// give the two chains of a polynomial's even and odd terms.
template <size_t From = 0, size_t Step = 1, class V, class C, size_t N>
constexpr V Horner(V x, const C (&c)[N]) {
  static_assert(From < N);
  if constexpr (From + Step >= N) {
    return Splat<V>(c[From]);
  } else {
    return Horner<From + Step, Step>(x, c) * x + c[From];
  }
}

// ---- Given x2 = x^2, as two chains that run side by side ----

// c[0] + c[1] * x + c[2] * x^2 + ...
template <class V>
constexpr V Polynomial(V x, V x2, const auto& c) {
  return Horner<0, 2>(x2, c) + Horner<1, 2>(x2, c) * x;
}

// c[0] * x + c[1] * x^2 + c[2] * x^3 + ...
template <class V>
constexpr V Series(V x, V x2, const auto& c) {
  return Horner<0, 2>(x2, c) * x + Horner<1, 2>(x2, c) * x2;
}

}  // namespace qrodk
