// The arrays of a call, and how their elements get into registers and back.
//
// A pack is what a kernel's formula takes or gives at once. A Complex of vectors has the real parts and the
// imaginary parts sorted apart; every other pack (a scalar, a vector, a std::array of packs) lies as in
// memory. Arrays may start at any byte, so all access is through memcpy.
#pragma once

#include "frame/implementation.h"
#include "numeric/vector.h"

namespace qrodk {

namespace detail {

template <class Pack>
concept PackArray =
    std::is_same_v<Pack, std::array<typename Pack::value_type, sizeof(Pack) / sizeof(Pack{}[0])>>;

// From two vectors of (re, im) pairs to a vector of each, and back.
inline Complex<F32x4> Deinterleave(F32x4 a, F32x4 b) {
  return {Shuffle<0, 2, 4, 6>(a, b), Shuffle<1, 3, 5, 7>(a, b)};
}
inline Complex<F64x2> Deinterleave(F64x2 a, F64x2 b) { return {Shuffle<0, 2>(a, b), Shuffle<1, 3>(a, b)}; }
inline Complex<F64x4> Deinterleave(F64x4 a, F64x4 b) {
  const Complex<F64x2> front = Deinterleave(a.front, a.back);
  const Complex<F64x2> back = Deinterleave(b.front, b.back);
  return {{front.re, back.re}, {front.im, back.im}};
}
template <Scalar T>
Complex<T> Deinterleave(T re, T im) {
  return {re, im};
}

inline std::array<F32x4, 2> Interleave(Complex<F32x4> z) {
  return {Shuffle<0, 4, 1, 5>(z.re, z.im), Shuffle<2, 6, 3, 7>(z.re, z.im)};
}
inline std::array<F64x2, 2> Interleave(Complex<F64x2> z) {
  return {Shuffle<0, 2>(z.re, z.im), Shuffle<1, 3>(z.re, z.im)};
}
inline std::array<std::array<F64x2, 2>, 2> Interleave(Complex<F64x4> z) {
  return {Interleave(Complex<F64x2>{z.re.front, z.im.front}),
          Interleave(Complex<F64x2>{z.re.back, z.im.back})};
}
template <Scalar T>
std::array<T, 2> Interleave(Complex<T> z) {
  return {z.re, z.im};
}

// Builds a pack register by register; read(V{}, offset) gives the V that lies that many bytes into it.
template <class Pack>
Pack Assemble(auto read, size_t offset = 0) {
  if constexpr (PackArray<Pack>) {
    using Part = typename Pack::value_type;
    return Generate<Pack, sizeof(Pack) / sizeof(Part)>(
        [&](size_t k) { return Assemble<Part>(read, offset + k * sizeof(Part)); });
  } else if constexpr (ComplexValue<Pack>) {
    const auto halves = Assemble<std::array<decltype(Pack::re), 2>>(read, offset);
    return Deinterleave(halves[0], halves[1]);
  } else if constexpr (TwinVector<Pack>) {
    const auto halves = Assemble<std::array<decltype(Pack::front), 2>>(read, offset);
    return {halves[0], halves[1]};
  } else {
    return read(Pack{}, offset);
  }
}

// The same lane by lane; read(T{}, offset) gives the float or double there.
template <class Pack>
Pack AssembleLanes(auto read) {
  return Assemble<Pack>([&]<class V>(V, size_t offset) {
    return Generate<V, kLanes<V>>(
        [&](size_t k) { return read(LaneType<V>{}, offset + k * sizeof(LaneType<V>)); });
  });
}

template <class Pack>
void Write(std::byte* to, const Pack& pack) {
  if constexpr (PackArray<Pack>) {
#pragma GCC unroll 16
    for (size_t k = 0; k < sizeof pack / sizeof pack[0]; ++k) Write(to + k * sizeof pack[0], pack[k]);
  } else if constexpr (ComplexValue<Pack>) {
    Write(to, Interleave(pack));
  } else if constexpr (TwinVector<Pack>) {
    Write(to, std::array{pack.front, pack.back});
  } else {
    __builtin_memcpy(to, &pack, sizeof pack);
  }
}

template <class V>
V Read(const std::byte* from) {
  V value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}

}  // namespace detail

template <class T>
struct Source {
  using Element = T;
  const std::byte* data;

  template <class Pack>
  Pack Load(size_t first) const {
    const std::byte* from = data + first * sizeof(T);
    return detail::Assemble<Pack>(
        [from]<class V>(V, size_t offset) { return detail::Read<V>(from + offset); });
  }

  // Reads `count` elements only, and fills the other lanes with the first: a real element can neither fail a
  // gate nor raise a flag that the call would not have met anyway.
  template <class Pack>
  Pack LoadPadded(size_t first, size_t count) const {
    const std::byte* from = data + first * sizeof(T);
    return detail::AssembleLanes<Pack>([from, count]<class Real>(Real, size_t offset) {
      return detail::Read<Real>(from + (offset / sizeof(T) < count ? offset : offset % sizeof(T)));
    });
  }
};

// A scalar argument, as an array that holds it everywhere.
template <class T>
struct Constant {
  T value;

  template <class Pack>
  Pack Load(size_t /*first*/) const {
    return detail::AssembleLanes<Pack>([this]<class Real>(Real, size_t offset) {
      return detail::Read<Real>(reinterpret_cast<const std::byte*>(&value) + offset % sizeof(T));
    });
  }

  template <class Pack>
  Pack LoadPadded(size_t first, size_t /*count*/) const {
    return Load<Pack>(first);
  }
};

template <class T>
struct Destination {
  std::byte* data;

  void Store(size_t first, const auto& pack) const { detail::Write(data + first * sizeof(T), pack); }

  // Stores the lanes from `begin` up to `end` of the pack whose lane 0 is element `first`.
  void StoreLanes(size_t first, const auto& pack, size_t begin, size_t end) const {
    alignas(16) std::byte lanes[sizeof pack];
    detail::Write(lanes, pack);
#pragma GCC unroll 16
    for (size_t k = 0; k < sizeof pack / sizeof(T); ++k) {
      if (k >= begin && k < end)
        __builtin_memcpy(data + (first + k) * sizeof(T), lanes + k * sizeof(T), sizeof(T));
    }
  }
};

// The first is stored before the second, so that one array given twice ends up with the second result.
template <class T>
struct Destinations {
  Destination<T> dst1, dst2;

  template <class V>
  void Store(size_t first, const Both<V>& pack) const {
    dst1.Store(first, pack.first);
    dst2.Store(first, pack.second);
  }

  template <class V, size_t N>
  void Store(size_t first, const std::array<Both<V>, N>& packs) const {
    Store(first, Regroup(packs));
  }

  template <class V, size_t N>
  void StoreLanes(size_t first, const std::array<Both<V>, N>& packs, size_t begin, size_t end) const {
    const auto both = Regroup(packs);
    dst1.StoreLanes(first, both.first, begin, end);
    dst2.StoreLanes(first, both.second, begin, end);
  }

 private:
  template <class V, size_t N>
  static Both<std::array<V, N>> Regroup(const std::array<Both<V>, N>& packs) {
    return {Generate<std::array<V, N>, N>([&](size_t k) { return packs[k].first; }),
            Generate<std::array<V, N>, N>([&](size_t k) { return packs[k].second; })};
  }
};

// Stands for the second source of a function that has one only.
struct NoSource {};

// One call: its arrays, and how many elements they hold.
template <class Src1, class Src2, class Dst>
struct Call {
  using Element = typename Src1::Element;

  Src1 src1;
  [[no_unique_address]] Src2 src2;
  Dst dst;
  size_t count;

  // f(load(src1)), or f(load(src1), load(src2)).
  auto WithSources(auto load, auto f) const {
    if constexpr (std::is_same_v<Src2, NoSource>) {
      return f(load(src1));
    } else {
      return f(load(src1), load(src2));
    }
  }
};

namespace detail {

template <class T>
Source<T> SourceAt(const T* data) {
  return {reinterpret_cast<const std::byte*>(data)};
}

template <class T>
Destination<T> DestinationAt(T* data) {
  return {reinterpret_cast<std::byte*>(data)};
}

}  // namespace detail

template <class In, class Out>
Call<Source<In>, NoSource, Destination<Out>> MakeCall(const In* src, Out* dst, size_t count) {
  return {detail::SourceAt(src), {}, detail::DestinationAt(dst), count};
}

template <class T>
Call<Source<T>, Source<T>, Destination<T>> MakeCall(const T* src1, const T* src2, T* dst, size_t count) {
  return {detail::SourceAt(src1), detail::SourceAt(src2), detail::DestinationAt(dst), count};
}

template <class T>
Call<Source<T>, NoSource, Destinations<T>> MakeCall(const T* src, T* dst1, T* dst2, size_t count) {
  return {detail::SourceAt(src), {}, {detail::DestinationAt(dst1), detail::DestinationAt(dst2)}, count};
}

template <class T>
Call<Source<T>, Constant<T>, Destination<T>> MakeCall(const T* src, ByValue<T> scalar, T* dst, size_t count) {
  return {detail::SourceAt(src), {scalar.value}, detail::DestinationAt(dst), count};
}

}  // namespace qrodk
