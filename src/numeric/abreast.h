// Long polynomials on four doubles, with the operations of polynomial.h in an order that runs faster. Left to
// itself the compiler finishes one register's chain before it starts the other's, and the processor does not
// look far enough ahead to overlap them. With few coefficients, or few free registers, this is no gain.
#pragma once

#include <algorithm>
#include <utility>

#include "numeric/gather.h"
#include "numeric/polynomial.h"

namespace qrodk {

// Has both halves of a vector computed by this point.
template <class V>
V Abreast(V v) {
  if constexpr (TwinVector<V>) asm("" : "+x"(v.front), "+x"(v.back));
  return v;
}

template <size_t From, size_t Step, class V, size_t N>
V HornerAbreast(V x, const double (&c)[N]) {
  if constexpr (From + Step >= N) {
    return Splat<V>(c[From]);
  } else {
    return Abreast(HornerAbreast<From + Step, Step>(x, c) * x + c[From]);
  }
}

// Two polynomials in the same x, each by Horner's rule in its own order, with a step of one beside a step of
// the other. The longer one starts alone.
template <class V, size_t M, size_t N>
Both<V> HornersAbreast(V x, const double (&a)[M], const double (&b)[N]) {
  constexpr size_t kSteps = std::max(M, N) - 1;
  V p = Splat<V>(a[M - 1]), q = Splat<V>(b[N - 1]);
  const auto step = [&](size_t k) {
    if (k < M - 1) p = p * x + a[k];
    if (k < N - 1) q = q * x + b[k];
    if constexpr (TwinVector<V>) {
      asm("" : "+x"(p.front), "+x"(p.back), "+x"(q.front), "+x"(q.back));
    } else {
      asm("" : "+x"(p), "+x"(q));
    }
  };
  [&]<size_t... J>(std::index_sequence<J...>) { (step(kSteps - 1 - J), ...); }
  (std::make_index_sequence<kSteps>{});
  return {p, q};
}

template <class V>
V SeriesAbreast(V x, V x2, const auto& c) {
  return HornerAbreast<0, 2>(x2, c) * x + HornerAbreast<1, 2>(x2, c) * x2;
}

// Horner(x, Gather(table, index).c). A long row's coefficients are read in pairs, as they are needed.
template <class V, class Row>
V HornerOfRows(V x, const Row* table, auto index) {
  constexpr size_t kCount = std::extent_v<decltype(Row::c)>;
  if constexpr (!TwinVector<V> || kCount < 10) {
    return Horner(x, Gather(table, index).c);
  } else {
    // Hidden from the compiler, which would rather keep an address for each column than one for each row.
    const auto c = Generate<std::array<const double*, 4>, 4>([&](size_t lane) {
      const double* address = table[detail::RowNumbers(index)[lane]].c;
      asm("" : "+r"(address));
      return address;
    });
    const auto columns = [&](size_t k) {
      const auto pair = [&](size_t lane) { return detail::ReadAt<F64x2>(c[lane], k * sizeof(double)); };
      return Both<V>{{Shuffle<0, 2>(pair(0), pair(1)), Shuffle<0, 2>(pair(2), pair(3))},
                     {Shuffle<1, 3>(pair(0), pair(1)), Shuffle<1, 3>(pair(2), pair(3))}};
    };

    // One or two leading coefficients, so that an even number is left.
    const Both<V> top = columns(kCount - 2);
    V sum = kCount % 2 == 0 ? top.second * x + top.first : top.second;
#pragma GCC unroll 16
    for (size_t left = (kCount - 1) / 2 * 2; left > 0; left -= 2) {
      const auto [lower, higher] = columns(left - 2);
      sum = Abreast(Abreast(sum * x + higher) * x + lower);
    }
    return sum;
  }
}

}  // namespace qrodk
