// The vector types, and the operations that move lanes about or change their type.
//
// Vectors are the compiler's own, so +, -, *, /, comparisons, shifts and v[lane] work as they read, and a
// scalar operand stands for itself in every lane. The functions of src/numeric take scalars too wherever that
// makes sense, so that one formula can serve a vector and a single element.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace qrodk {

using std::int32_t, std::int64_t, std::size_t, std::uint16_t, std::uint32_t, std::uint64_t;

using F32x4 = float __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));
using F64x2 = double __attribute__((vector_size(16)));
using U64x2 = uint64_t __attribute__((vector_size(16)));
using I64x2 = int64_t __attribute__((vector_size(16)));

// Two registers that act as one vector: four 64-bit lanes to go with the four lanes of a F32x4 or U32x4.
template <class V>
struct Twin {
  V front, back;
};
using F64x4 = Twin<F64x2>;

// What comparisons give: all ones in the lanes where they hold, zero elsewhere.
using Mask32x4 = I32x4;
using Mask64x2 = I64x2;
using Mask64x4 = Twin<Mask64x2>;

// One complex number, or a vector of real parts beside a vector of imaginary parts.
template <class V>
struct Complex {
  V re, im;
};

// Two results of one argument, such as those of a function with two destinations.
template <class V>
struct Both {
  V first, second;
};

template <class T>
concept Scalar = std::is_arithmetic_v<T>;
template <class V>
concept Register = !std::is_class_v<V> && !std::is_pointer_v<V> && !std::is_array_v<V> && requires(V v) {
  v[0];
};
template <class V>
concept TwinVector = std::is_same_v<V, Twin<decltype(V::back)>>;
template <class V>
concept ComplexValue = std::is_same_v<V, Complex<decltype(V::im)>>;

// The first lane; a scalar is its own.
template <class V>
constexpr auto First(V v) {
  if constexpr (Register<V>) {
    return v[0];
  } else if constexpr (TwinVector<V>) {
    return v.front[0];
  } else if constexpr (ComplexValue<V>) {
    return Complex<decltype(First(v.re))>{First(v.re), First(v.im)};
  } else {
    return v;
  }
}

template <class V>
using LaneType = decltype(First(std::declval<V>()));
template <class V>
inline constexpr size_t kLanes = sizeof(V) / sizeof(LaneType<V>);

namespace detail {

template <class T, size_t Lanes>
struct VectorOf {
  using Type __attribute__((vector_size(16))) = T;
};
template <class T>
struct VectorOf<T, 1> {
  using Type = T;
};
template <class T>
requires(sizeof(T) == 8) struct VectorOf<T, 4> {
  using Type = Twin<typename VectorOf<T, 2>::Type>;
};

template <class V>
constexpr auto Front(V v) {
  if constexpr (TwinVector<V>) {
    return v.front;
  } else {
    return v;
  }
}

template <class V>
constexpr auto Back(V v) {
  if constexpr (TwinVector<V>) {
    return v.back;
  } else {
    return v;
  }
}

}  // namespace detail

// The type with that many lanes of T.
template <class T, size_t Lanes = 16 / sizeof(T)>
using Vector = typename detail::VectorOf<T, Lanes>::Type;

// {f(0), f(1), ..., f(N - 1)} as a T, unrolled.
template <class T, size_t N>
constexpr T Generate(auto f) {
  return [&]<size_t... K>(std::index_sequence<K...>) { return T{f(K)...}; }
  (std::make_index_sequence<N>{});
}

// f on the front halves and on the back halves of its operands. A scalar operand goes to both.
template <class... V>
constexpr auto OnHalves(auto f, V... v) {
  return Twin<decltype(f(detail::Front(v)...))>{f(detail::Front(v)...), f(detail::Back(v)...)};
}

#define QRODK_TWIN_OPERATOR(op)                                   \
  template <class A, class B>                                     \
  requires TwinVector<A> || TwinVector<B>                         \
  constexpr auto operator op(A a, B b) {                          \
    return OnHalves([](auto x, auto y) { return x op y; }, a, b); \
  }
// clang-format off
QRODK_TWIN_OPERATOR(+)  QRODK_TWIN_OPERATOR(-)  QRODK_TWIN_OPERATOR(*)  QRODK_TWIN_OPERATOR(/)
QRODK_TWIN_OPERATOR(&)  QRODK_TWIN_OPERATOR(|)  QRODK_TWIN_OPERATOR(^)
QRODK_TWIN_OPERATOR(<<) QRODK_TWIN_OPERATOR(>>)
#undef QRODK_TWIN_OPERATOR
    // clang-format on

    template <class V>
    constexpr Twin<V> operator-(Twin<V> v) {
  return {-v.front, -v.back};
}

template <class V>
constexpr Twin<V> operator~(Twin<V> v) {
  return {~v.front, ~v.back};
}

// x in every lane of a V. An x that already is a V comes back as it is.
template <class V, class T>
constexpr V Splat(T x) {
  if constexpr (!std::is_same_v<T, LaneType<T>> || Scalar<V>) {
    return x;
  } else if constexpr (ComplexValue<V>) {
    return {Splat<decltype(V::re)>(x.re), Splat<decltype(V::im)>(x.im)};
  } else if constexpr (TwinVector<V>) {
    return {Splat<decltype(V::front)>(x), Splat<decltype(V::back)>(x)};
  } else {
    return Generate<V, kLanes<V>>([x](size_t) { return static_cast<LaneType<V>>(x); });
  }
}

// The same bits as another type.
template <class To, class From>
constexpr To BitCast(From from) {
  if constexpr (TwinVector<To>) {
    return {BitCast<decltype(To::front)>(from.front), BitCast<decltype(To::back)>(from.back)};
  } else {
    return __builtin_bit_cast(To, from);
  }
}

// Lanes picked by number from a and then b: Shuffle<0, 2, 4, 6>(a, b) takes the even ones.
template <int... Lane, Register V>
V Shuffle(V a, V b) {
  return __builtin_shufflevector(a, b, Lane...);
}

template <int... Lane, Register V>
V Shuffle(V v) {
  return Shuffle<Lane...>(v, v);
}

// ---- Conversions. Those that round follow the SSE rounding mode. ----

inline double Widen(float x) { return static_cast<double>(x); }
inline F64x4 Widen(F32x4 x) { return {_mm_cvtps_pd(x), _mm_cvtps_pd(_mm_movehl_ps(x, x))}; }

inline float Narrow(double x) { return static_cast<float>(x); }
inline F32x4 Narrow(F64x4 x) { return _mm_movelh_ps(_mm_cvtpd_ps(x.front), _mm_cvtpd_ps(x.back)); }

template <class V>
auto Widen(Complex<V> z) {
  return Complex<decltype(Widen(z.re))>{Widen(z.re), Widen(z.im)};
}

template <class V>
auto Narrow(Complex<V> z) {
  return Complex<decltype(Narrow(z.re))>{Narrow(z.re), Narrow(z.im)};
}

inline float ToFloat(int32_t n) { return static_cast<float>(n); }
inline F32x4 ToFloat(I32x4 n) { return __builtin_convertvector(n, F32x4); }

inline double ToDouble(int32_t n) { return n; }
inline F64x4 ToDouble(I32x4 n) {
  return {_mm_cvtepi32_pd(BitCast<__m128i>(n)), _mm_cvtepi32_pd(BitCast<__m128i>(Shuffle<2, 3, 2, 3>(n)))};
}

}  // namespace qrodk
