// The loop of the functions that are one IEEE operation on each element.
#pragma once

#include "frame/loops.h"

namespace qrodk {

// Gives what a scalar loop in ascending order would, however the arrays overlap: where the destination lies a
// little above a source, each element sees the results stored before it. Elem is Fast on scalars.
template <class Kernel>
struct InAscendingOrder {
  using Control = typename Kernel::Control;

  template <class Call>
  static qroStatus Run(const Call& call) {
    constexpr size_t kSize = sizeof(typename Call::Element);
    const auto dst = reinterpret_cast<uintptr_t>(call.dst.data);

    // A store can reach an element of its own pack only if dst lies less than a pack above the source.
    const auto feedsItself = [dst](const auto& source) {
      return dst - reinterpret_cast<uintptr_t>(source.data) - 1 < 15;
    };
    if (call.WithSources(feedsItself, [](auto... feeds) { return (feeds || ...); })) [[unlikely]] {
      return EachElement<Kernel>::Run(call);
    }

    // Single elements up to a 16-byte boundary of dst, so that no store straddles two cache lines.
    Call leadIn = call;
    leadIn.count = call.count < Kernel::kBlock ? call.count : (16 - dst % 16) % 16 / kSize;
    EachElement<Kernel>::Run(leadIn);
    return Map<Kernel, Tail::kElem>::Run(call, leadIn.count);
  }
};

}  // namespace qrodk
