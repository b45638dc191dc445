// A loop for a formula whose chain of dependent operations is so long that the processor cannot overlap one
// block with the next. In place of Fast, its kernel has the two halves of the formula:
//
//   Begin(pack...)           gives what the second half needs besides the arguments
//   Finish(begun, pack...)   gives the results, or a Checked if the gate depends on them
#pragma once

#include <algorithm>

#include "frame/loops.h"

namespace qrodk {

// The whole formula at once.
template <class Kernel>
auto BothPasses(const auto&... x) {
  return Kernel::Finish(Kernel::Begin(x...), x...);
}

// The results are those of GatedBlocks or, if the kernel has no gate, of Map. A tail that is not padded is
// all that follows the last multiple of Group: however long it is, an element there that fails the gate takes
// no neighbour with it.
template <class Kernel, Tail Style = Tail::kPadded, size_t Group = Kernel::kBlock>
class TwoPasses {
  static_assert(Style != Tail::kPadded || Group == Kernel::kBlock);

 public:
  using Control = typename Kernel::Control;

  template <class Call>
  static qroStatus Run(const Call& call) {
    if constexpr (!detail::HasGate<Kernel, typename Block<Whole, Call>::Pack>) {
      static_assert(Style == Tail::kPadded);
      TryPaddedTail<Whole>(call, TryBlocks(call, 0));
      return qroStatusOk;
    } else {
      qroStatus status = qroStatusOk;
      const size_t tail = call.count - call.count % Group;
      size_t first = 0;
      for (; (first = TryBlocks(call, first)) < tail; first += Kernel::kBlock)
        status = DoFailedBlock<Whole>(call, first, status);
      if constexpr (Style == Tail::kPadded) {
        return DoPaddedTail<Whole>(call, first, status);
      } else {
        return DoTailElements<Whole, Style>(call, first, status);
      }
    }
  }

 private:
  template <class>
  friend struct PatchedTwoPasses;

  static constexpr size_t kChunk = 32;  // elements in a pass

  struct Whole : Kernel {
    static auto Fast(const auto&... x) { return BothPasses<Kernel>(x...); }
  };

  // The whole blocks from `first` on, as far as they pass the gate. Returns the first element not done.
  // A block that fails in the second pass wastes the first pass of those after it, so where that can happen
  // the passes start short after a failure.
  template <class Call>
  static size_t TryBlocks(const Call& call, size_t first) {
    using Step = Block<Whole, Call>;
    const auto onPack = [&](size_t i, auto f) {
      return call.WithSources(
          [i](const auto& source) { return source.template Load<typename Step::Pack>(i); }, f);
    };
    const auto begin = [](const auto&... x) { return Kernel::Begin(x...); };
    decltype(onPack(0, begin)) begun[kChunk / Step::kPackSize];
    const auto finish = [&](size_t p) {
      return onPack(first + p * Step::kPackSize,
                    [&](const auto&... x) { return Kernel::Finish(begun[p], x...); });
    };
    constexpr bool kChecked = requires { finish(0).good; };

    for (size_t chunk = kChecked && first != 0 ? Kernel::kBlock : kChunk;;
         first += chunk, chunk = std::min(2 * chunk, kChunk)) {
      const size_t most = std::min(chunk, (call.count - first) / Kernel::kBlock * Kernel::kBlock);
      size_t count = 0;
      for (; count < most && Step(call, first + count).Passes(); count += Kernel::kBlock) {
#pragma GCC unroll 16
        for (size_t p = 0; p < Step::kPacks; ++p)
          begun[count / Step::kPackSize + p] = onPack(first + count + p * Step::kPackSize, begin);
      }
      if constexpr (kChecked) {
        for (size_t i = 0; i < count; i += Kernel::kBlock) {
          const auto results = Generate<std::array<decltype(finish(0)), Step::kPacks>, Step::kPacks>(
              [&](size_t p) { return finish(i / Step::kPackSize + p); });
          const auto store = [&](const auto& values) { call.dst.Store(first + i, values); };
          if (!Step::StoreIfGood(results, store)) return first + i;
        }
      } else {
        for (size_t p = 0; p < count / Step::kPackSize; ++p)
          call.dst.Store(first + p * Step::kPackSize, finish(p));
      }
      if (count < chunk) return first + count;
    }
  }
};

// PatchedLanes, with two passes over the blocks that pass the gate. The kernel keeps a Fast for the others.
template <class Kernel>
struct PatchedTwoPasses {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    return PatchedLanes<Kernel>::Run(call, [&](size_t first, size_t end) {
      return first < end ? TwoPasses<Kernel>::TryBlocks(call, first) : end;
    });
  }
};

}  // namespace qrodk
