// Table look-up with an index in each lane. Tables have at most 65536 rows.
//
// A table is an array of scalars, or of rows. A row is a struct template whose fields are all of its
// parameter type, so that gathering from a table of Row<float> gives a Row<F32x4> with the same field names.
#pragma once

#include "numeric/bits.h"

namespace qrodk {
namespace detail {

// The low 16 bits of each lane, which SSSE3 can extract in one instruction.
template <class Index>
std::array<size_t, kLanes<Index>> RowNumbers(Index index) {
  if constexpr (TwinVector<Index>) {
    const auto front = RowNumbers(index.front);
    const auto back = RowNumbers(index.back);
    return {front[0], front[1], back[0], back[1]};
  } else if constexpr (Register<Index>) {
    const auto words = BitCast<Vector<uint16_t>>(index);
    return Generate<std::array<size_t, kLanes<Index>>, kLanes<Index>>(
        [words](size_t lane) -> size_t { return words[lane * 8 / kLanes<Index>]; });
  } else {
    return {static_cast<size_t>(index)};
  }
}

template <class T>
T ReadAt(const void* row, size_t offset) {
  T value;
  __builtin_memcpy(&value, static_cast<const std::byte*>(row) + offset, sizeof value);
  return value;
}

// Field number `field` of each row, as a vector. 32-bit fields are read two at a time: the compiler shares
// the loads and the first shuffles between the two fields of a pair.
template <class V, class Row>
V Column(const Row* table, const std::array<size_t, kLanes<V>>& rows, size_t field) {
  using T = LaneType<V>;
  if constexpr (sizeof(T) == 4 && sizeof(Row) > 4 && Register<V>) {
    const size_t pair = field / 2 * 8 + 8 <= sizeof(Row) ? field / 2 * 2 : field - 1;
    const auto read = [&](size_t lane) { return ReadAt<double>(table + rows[lane], pair * 4); };
    const auto front = BitCast<F32x4>(F64x2{read(0), read(1)});
    const auto back = BitCast<F32x4>(F64x2{read(2), read(3)});
    return BitCast<V>(field == pair ? Shuffle<0, 2, 4, 6>(front, back) : Shuffle<1, 3, 5, 7>(front, back));
  } else {
    const auto read = [&](size_t lane) { return ReadAt<T>(table + rows[lane], field * sizeof(T)); };
    if constexpr (TwinVector<V>) {
      return {Vector<T>{read(0), read(1)}, Vector<T>{read(2), read(3)}};
    } else {
      return Generate<V, kLanes<V>>(read);
    }
  }
}

}  // namespace detail

// table[index] in each lane. The result has as many lanes as the index: a U32x4 into doubles gives a F64x4.
template <Scalar T, class Index>
auto Gather(const T* table, Index index) {
  return detail::Column<Vector<T, kLanes<Index>>>(table, detail::RowNumbers(index), 0);
}

template <template <class> class Row, Scalar T, class Index>
auto Gather(const Row<T>* table, Index index) {
  using V = Vector<T, kLanes<Index>>;
  constexpr size_t kFields = sizeof(Row<T>) / sizeof(T);
  static_assert(sizeof(Row<V>) == kFields * sizeof(V));
  const auto rows = detail::RowNumbers(index);
  return Generate<Row<V>, kFields>([&](size_t field) { return detail::Column<V>(table, rows, field); });
}

// table[index] for a table of at most four numbers, which a shuffle can take from a register.
template <Scalar T, size_t N>
auto GatherSmall(const T (&table)[N], U32x4 index) {
  static_assert(N <= 4);
  const auto shuffleBytes = [](U32x4 bytes, U32x4 from) {
    return BitCast<U32x4>(_mm_shuffle_epi8(BitCast<__m128i>(bytes), BitCast<__m128i>(from)));
  };
  // Entry i is the bytes from 4i to 4i + 3.
  const U32x4 from = shuffleBytes(index << 2, U32x4{0, 0x04040404, 0x08080808, 0x0C0C0C0C}) | 0x03020100;
  const auto words = [&](auto word) {
    return shuffleBytes(Generate<U32x4, N>([&](size_t i) { return word(table[i]); }), from);
  };
  if constexpr (sizeof(T) == 4) {
    return BitCast<Vector<T>>(words([](T x) { return Bits(x); }));
  } else {
    return FromWords(words([](T x) { return HighWord(x); }), words([](T x) { return LowWord(x); }));
  }
}

}  // namespace qrodk
