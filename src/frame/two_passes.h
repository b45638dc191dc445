// A loop for a formula whose chain of dependent operations is so long that the processor cannot overlap one
// block with the next. In place of Fast, its kernel has the two halves of the formula:
//
//   Begin(pack...)           gives what the second half needs besides the arguments
//   Finish(begun, pack...)   gives the results
#pragma once

#include <algorithm>

#include "frame/loops.h"

namespace qrodk {

// The results are those of GatedBlocks or, if the kernel has no gate, of Map. The tail is all that follows
// the last multiple of Group: however long it is, an element there that fails the gate takes no neighbour
// with it.
template <class Kernel, Tail Style = Tail::kPadded, size_t Group = Kernel::kBlock>
class TwoPasses {
  static_assert(detail::NamesGate<Kernel> == (Style != Tail::kPadded));

 public:
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    if constexpr (Style == Tail::kPadded) {
      TryPaddedTail<Whole>(call, TryBlocks(call, 0));
      return qroStatusOk;
    } else {
      qroStatus status = qroStatusOk;
      const size_t tail = call.count - call.count % Group;
      size_t first = 0;
      for (; (first = TryBlocks(call, first)) < tail; first += Kernel::kBlock)
        status = RedoBlock<Kernel>(call, first, first + Kernel::kBlock, status);
      return DoTailElements<Whole, Style>(call, first, status);
    }
  }

 private:
  static constexpr size_t kChunk = 32;  // elements in a pass

  struct Whole : Kernel {
    static auto Fast(const auto&... x) { return Kernel::Finish(Kernel::Begin(x...), x...); }
  };

  // The whole blocks from `first` on, as far as they pass the gate. Returns the first element not done.
  template <class Call>
  static size_t TryBlocks(const Call& call, size_t first) {
    using Step = Block<Whole, Call>;
    const auto onPack = [&](size_t i, auto f) {
      return call.WithSources(
          [i](const auto& source) { return source.template Load<typename Step::Pack>(i); }, f);
    };
    const auto begin = [](const auto&... x) { return Kernel::Begin(x...); };
    decltype(onPack(0, begin)) begun[kChunk / Step::kPackSize];

    for (;; first += kChunk) {
      const size_t most = std::min(kChunk, (call.count - first) / Kernel::kBlock * Kernel::kBlock);
      size_t count = 0;
      for (; count < most && Step(call, first + count).Passes(); count += Kernel::kBlock) {
#pragma GCC unroll 16
        for (size_t p = 0; p < Step::kPacks; ++p)
          begun[count / Step::kPackSize + p] = onPack(first + count + p * Step::kPackSize, begin);
      }
      for (size_t p = 0; p < count / Step::kPackSize; ++p) {
        const size_t i = first + p * Step::kPackSize;
        call.dst.Store(i, onPack(i, [&](const auto&... x) { return Kernel::Finish(begun[p], x...); }));
      }
      if (count < kChunk) return first + count;
    }
  }
};

}  // namespace qrodk
