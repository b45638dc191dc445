// The loops that turn a kernel into an array function. A kernel is a struct of mathematics that never sees a
// pointer or an index:
//
//   using Control = ...;          the floating-point control it needs (control.h)
//   static constexpr int kBlock;  elements per step
//   InRange(pack...)              the gate: a mask of the lanes that Fast can take
//   Fast(pack...)                 the formula. If the gate depends on what it computes, it returns a Checked.
//   Elem(element...)              any one element: its value, or an Outcome if it can warn
//
// and, seldom:
//
//   using Pack = ...;             what Fast takes, if not F32x4, F64x2 or a Complex of those (arrays.h)
//   using Fallback = ...;         a kernel with a wider gate, which gets a failing block before Elem does
//   TailElem(element...)          takes the place of Elem in a tail that is not padded
//   kPrevailingWarning            the status of a block that holds this warning among others
//
// Each loop needs only some of these. Within a block all sources are read before a result is stored, so every
// function works in place.
#pragma once

#include <algorithm>
#include <tuple>

#include "frame/arrays.h"
#include "frame/control.h"
#include "frame/report.h"
#include "numeric/mask.h"

namespace qrodk {

// An element's result, and the warning that it carries if any.
template <class T>
struct Outcome {
  constexpr Outcome(T result, qroStatus code = qroStatusOk) : value(result), warning(code) {}

  T value;
  qroStatus warning;
};

// The results of Fast, and the lanes in which they are good.
template <class V, class Mask = Mask32x4>
struct Checked {
  V value;
  Mask good;
};

// What becomes of the elements after the last whole block.
enum class Tail {
  kPadded,  // one more block, filled up with copies of its first element
  kSingly,  // each through the gate alone, and then through Fast or Elem
  kElem,    // each through Elem
};

namespace detail {

template <class T>
struct NaturalPack {
  using Pack = Vector<T>;
};
template <class T>
struct NaturalPack<Complex<T>> {
  using Pack = Complex<Vector<T>>;
};

template <class Kernel>
concept HasPack = requires {
  typename Kernel::Pack;
};

template <class Kernel, class Pack>
concept HasGate = requires(Pack x) {
  Kernel::InRange(x);
}
|| requires(Pack x) { Kernel::InRange(x, x); };

template <class Kernel>
concept NamesGate = requires {
  &Kernel::InRange;
};

template <class Kernel>
concept HasFallback = requires {
  typename Kernel::Fallback;
};

template <class Kernel>
concept HasTailElem = requires {
  &Kernel::TailElem;
};

inline void Warn(qroStatus warning, qroStatus& status) {
  if (warning == qroStatusOk) return;
  status = warning;
  ReportElementError(warning);
}

}  // namespace detail

// From the kernel of a real f(y, x), that of z -> f(im z, re z). A loop uses only the members that it needs.
template <class Kernel>
struct OfParts {
  using Control = typename Kernel::Control;
  using Pack = Complex<typename Kernel::Pack>;
  static constexpr int kBlock = Kernel::kBlock;

  static auto InRange(Pack z) { return Kernel::InRange(z.im, z.re); }
  static auto Fast(Pack z) { return Kernel::Fast(z.im, z.re); }
  static auto Begin(Pack z) { return Kernel::Begin(z.im, z.re); }
  static auto Finish(const auto& begun, Pack z) { return Kernel::Finish(begun, z.im, z.re); }
  static auto Elem(LaneType<Pack> z) { return Kernel::Elem(z.im, z.re); }
  static auto TailElem(LaneType<Pack> z) {
    if constexpr (detail::HasTailElem<Kernel>) {
      return Kernel::TailElem(z.im, z.re);
    } else {
      return Elem(z);
    }
  }
};

// ---- The parts that loops are built from ----

// Element i through elem, which is a kernel's Elem or the like.
template <class Call>
void DoElement(const Call& call, size_t i, qroStatus& status, auto elem) {
  const auto load = [i](const auto& source) { return source.template Load<typename Call::Element>(i); };
  const auto result = call.WithSources(load, elem);
  if constexpr (requires { result.warning; }) {
    call.dst.Store(i, result.value);
    detail::Warn(result.warning, status);
  } else {
    call.dst.Store(i, result);
  }
}

// One block of a kernel: its sources in registers, its gate and its formula.
template <class Kernel, class Call, size_t Size = Kernel::kBlock>
class Block {
 public:
  using Element = typename Call::Element;
  using Pack =
      typename std::conditional_t<detail::HasPack<Kernel>, Kernel, detail::NaturalPack<Element>>::Pack;
  static constexpr size_t kPackSize = sizeof(Pack) / sizeof(Element);
  static constexpr size_t kPacks = Size / kPackSize;
  static_assert(kPacks > 0 && kPacks * kPackSize == Size);

  // A whole block.
  Block(const Call& call, size_t first)
      : sources_(Load(call, [=](const auto& source) { return source.template Load<Packs>(first); })) {}

  // A block of which only `count` elements exist.
  Block(const Call& call, size_t first, size_t count)
      : sources_(Load(call,
                      [=](const auto& source) { return source.template LoadPadded<Packs>(first, count); })) {}

  bool Passes() const { return AllGood(Gates()); }

  // If every lane is good, hands the results to `store` and returns true.
  bool TryFast(auto store) const {
    if (Rarely(!Passes())) return false;
    return StoreIfGood(Results(), store);
  }

  // The same for a block's results, however they were computed.
  static bool StoreIfGood(const auto& results, auto store) {
    if (Rarely(!AllGood(Checks(results)))) return false;
    store(Values(results));
    return true;
  }

  // Computes all lanes, and hands `use` the results and a word whose bit k says that lane k is good.
  void FastAnyway(auto use) const {
    const auto results = Results();
    use(Values(results), GoodLanes(Gates()) & GoodLanes(Checks(results)));
  }

 private:
  using Packs = std::array<Pack, kPacks>;
  static constexpr bool kUnary = std::is_same_v<decltype(Call::src2), NoSource>;
  using Sources = std::array<Packs, kUnary ? 1 : 2>;

  static Sources Load(const Call& call, auto load) {
    return call.WithSources(load, [](const auto&... packs) { return Sources{packs...}; });
  }

  static auto ForEachPack(auto f) { return Generate<std::array<decltype(f(0)), kPacks>, kPacks>(f); }

  auto OnSources(auto f) const {
    return ForEachPack([&](size_t p) {
      if constexpr (kUnary) {
        return f(sources_[0][p]);
      } else {
        return f(sources_[0][p], sources_[1][p]);
      }
    });
  }

  auto Gates() const {
    if constexpr (detail::HasGate<Kernel, Pack>) {
      return OnSources([](const auto&... x) { return Kernel::InRange(x...); });
    } else {
      static_assert(!detail::NamesGate<Kernel>, "InRange does not take the kernel's packs");
      return ForEachPack([](size_t) { return true; });
    }
  }

  auto Results() const {
    return OnSources([](const auto&... x) { return Kernel::Fast(x...); });
  }

  static auto Checks(const auto& results) {
    if constexpr (requires { results[0].good; }) {
      return ForEachPack([&](size_t p) { return results[p].good; });
    } else {
      return ForEachPack([](size_t) { return true; });
    }
  }

  static auto Values(const auto& results) {
    if constexpr (requires { results[0].good; }) {
      return ForEachPack([&](size_t p) { return results[p].value; });
    } else {
      return results;
    }
  }

  static bool AllGood(const auto& masks) {
    auto all = masks[0];
#pragma GCC unroll 16
    for (size_t p = 1; p < kPacks; ++p) all = all & masks[p];
    return All(all);
  }

  template <class Mask>
  static unsigned GoodLanes(const std::array<Mask, kPacks>& masks) {
    unsigned lanes = 0;
#pragma GCC unroll 16
    for (size_t p = 0; p < kPacks; ++p) {
      if constexpr (Scalar<Mask>) {
        lanes |= (masks[p] ? (1U << kPackSize) - 1 : 0) << p * kPackSize;
      } else if constexpr (kPackSize == 2) {
        lanes |= LaneBits(BitCast<Mask64x2>(masks[p])) << p * kPackSize;
      } else {
        static_assert(kLanes<Mask> == kPackSize);
        lanes |= LaneBits(masks[p]) << p * kPackSize;
      }
    }
    return lanes;
  }

  Sources sources_;
};

// The elements of one block from `first` up to `end`: keep(i) is asked to store element i, and where it
// declines, Elem computes it.
template <class Kernel>
qroStatus RedoElements(const auto& call, size_t first, size_t end, qroStatus status, auto keep) {
  qroStatus ofBlock = qroStatusOk;
  for (size_t i = first; i < end; ++i) {
    if (keep(i)) continue;
    [[maybe_unused]] const qroStatus before = ofBlock;
    DoElement(call, i, ofBlock, [](auto... x) { return Kernel::Elem(x...); });
    if constexpr (requires { Kernel::kPrevailingWarning; }) {
      if (before == Kernel::kPrevailingWarning) ofBlock = before;
    }
  }
  return ofBlock == qroStatusOk ? status : ofBlock;
}

// All of them through Elem, out of line so that the rare path costs the fast one no registers.
template <class Kernel>
[[gnu::noinline]] qroStatus RedoBlock(const auto call, size_t first, size_t end, qroStatus status) {
  return RedoElements<Kernel>(call, first, end, status, [](size_t) { return false; });
}

// The whole block at `first` by the formula, if it passes the gate; if not, nothing is stored.
template <class Kernel, class Call>
bool TryBlock(const Call& call, size_t first) {
  return Block<Kernel, Call>(call, first).TryFast([&](const auto& results) {
    call.dst.Store(first, results);
  });
}

// The same for the `count` elements at `first`, padded to a block of Size.
template <class Kernel, size_t Size, class Call>
bool TryPaddedBlock(const Call& call, size_t first, size_t count) {
  return Block<Kernel, Call, Size>(call, first, count).TryFast([&](const auto& results) {
    call.dst.StoreLanes(first, results, 0, count);
  });
}

// The same for the elements from `first` to the end, fewer than a block. Often one pack holds them.
template <class Kernel, class Call>
bool TryPaddedTail(const Call& call, size_t first) {
  constexpr size_t kPackSize = Block<Kernel, Call>::kPackSize;
  const size_t count = call.count - first;
  if (count == 0) return true;
  if (count <= kPackSize || kPackSize == Kernel::kBlock)
    return TryPaddedBlock<Kernel, kPackSize>(call, first, count);
  return TryPaddedBlock<Kernel, Kernel::kBlock>(call, first, count);
}

// Whole blocks from `first` on, for as long as they pass the gate. Returns where it stopped: at `end`, or at
// a block that fails. With no call in this loop, the formula's constants can stay in registers.
template <class Kernel>
size_t TryBlocks(const auto& call, size_t first, size_t end) {
  while (first < end && TryBlock<Kernel>(call, first)) first += Kernel::kBlock;
  return first;
}

// The whole block at `first`, which has failed the gate.
template <class Kernel>
qroStatus DoFailedBlock(const auto& call, size_t first, qroStatus status) {
  if constexpr (detail::HasFallback<Kernel>) {
    static_assert(Kernel::Fallback::kBlock == Kernel::kBlock);
    if (TryBlock<typename Kernel::Fallback>(call, first)) return status;
  }
  return RedoBlock<Kernel>(call, first, first + Kernel::kBlock, status);
}

// The elements from `first` to the end, as one padded block.
template <class Kernel>
qroStatus DoPaddedTail(const auto& call, size_t first, qroStatus status) {
  if (TryPaddedTail<Kernel>(call, first)) return status;
  if constexpr (detail::HasFallback<Kernel>) {
    if (TryPaddedTail<typename Kernel::Fallback>(call, first)) return status;
  }
  return RedoBlock<Kernel>(call, first, call.count, status);
}

// One element after the last whole block, by the kernel's path for those.
template <class Kernel>
void DoTailElement(const auto& call, size_t i, qroStatus& status) {
  if constexpr (detail::HasTailElem<Kernel>) {
    DoElement(call, i, status, Kernel::TailElem);
  } else {
    DoElement(call, i, status, [](auto... x) { return Kernel::Elem(x...); });
  }
}

// The elements from `first` to the end, each with the result that it would have alone. Until one fails the
// gate they go `width` at a time, which comes to the same unless the lanes of Fast depend on each other.
template <class Kernel, class Call>
qroStatus DoSingly(const Call& call, size_t first, qroStatus status,
                   size_t width = Block<Kernel, Call>::kPackSize) {
  while (first < call.count) {
    width = std::min(width, call.count - first);
    if (TryPaddedBlock<Kernel, Block<Kernel, Call>::kPackSize>(call, first, width)) {
      first += width;
    } else if (width > 1) {
      width = 1;
    } else {
      DoTailElement<Kernel>(call, first++, status);
    }
  }
  return status;
}

// The elements from `first` to the end, for the styles of tail that are not a block.
template <class Kernel, Tail Style>
qroStatus DoTailElements(const auto& call, size_t first, qroStatus status) {
  if constexpr (Style == Tail::kSingly) {
    return DoSingly<Kernel>(call, first, status);
  } else {
    for (size_t i = first; i < call.count; ++i) DoTailElement<Kernel>(call, i, status);
    return status;
  }
}

// ---- The loops. Each is a Control and a Run(call) that returns the status. ----

// Every element through Elem.
template <class Kernel>
struct EachElement {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    qroStatus status = qroStatusOk;
    for (size_t i = 0; i < call.count; ++i)
      DoElement(call, i, status, [](auto... x) { return Kernel::Elem(x...); });
    return status;
  }
};

// Every element through Fast: there is no gate. Each pack is stored before the next is read.
template <class Kernel, Tail Style = Tail::kPadded>
struct Map {
  using Control = typename Kernel::Control;

  template <class Call>
  static qroStatus Run(const Call& call, size_t first = 0) {
    constexpr size_t kPackSize = Block<Kernel, Call>::kPackSize;
    const size_t end = call.count - (call.count - first) % Kernel::kBlock;
    // A formula of one or two operations would leave the loop's own count and test as much work as itself.
#pragma GCC unroll 4
    for (; first < end; first += Kernel::kBlock) {
#pragma GCC unroll 16
      for (size_t k = 0; k < Kernel::kBlock; k += kPackSize) {
        Block<Kernel, Call, kPackSize>(call, first + k).FastAnyway([&](const auto& results, unsigned) {
          call.dst.Store(first + k, results);
        });
      }
    }
    if constexpr (Style == Tail::kPadded) {
      TryPaddedTail<Kernel>(call, end);
      return qroStatusOk;
    } else {
      return DoTailElements<Kernel, Style>(call, end, qroStatusOk);
    }
  }
};

// A block that passes the gate goes through Fast; any other goes through Elem, element by element.
template <class Kernel, Tail Style = Tail::kPadded>
struct GatedBlocks {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    qroStatus status = qroStatusOk;
    const size_t end = call.count - call.count % Kernel::kBlock;
    for (size_t first = 0; (first = TryBlocks<Kernel>(call, first, end)) < end; first += Kernel::kBlock) {
      status = DoFailedBlock<Kernel>(call, first, status);
    }
    if constexpr (Style == Tail::kPadded) {
      return DoPaddedTail<Kernel>(call, end, status);
    } else {
      return DoTailElements<Kernel, Style>(call, end, status);
    }
  }
};

// Only the lanes that fail the gate go through Elem; their neighbours keep the results of Fast, which must
// therefore be safe on any argument.
template <class Kernel, Tail Style = Tail::kPadded>
struct PatchedLanes {
  using Control = typename Kernel::Control;

  static qroStatus Run(const auto& call) {
    return Run(call, [&](size_t first, size_t end) { return TryBlocks<Kernel>(call, first, end); });
  }

  // With another way through the blocks that pass, which stops where TryBlocks would.
  static qroStatus Run(const auto& call, auto tryBlocks) {
    qroStatus status = qroStatusOk;
    const size_t end = call.count - call.count % Kernel::kBlock;
    for (size_t first = 0; (first = tryBlocks(first, end)) < end; first += Kernel::kBlock) {
      status = Patch(call, first, Kernel::kBlock, status);
    }
    if constexpr (Style == Tail::kPadded) {
      return TryPaddedTail<Kernel>(call, end) ? status : Patch(call, end, call.count - end, status);
    } else {
      return DoTailElements<Kernel, Style>(call, end, status);
    }
  }

 private:
  template <class Call>
  [[gnu::noinline]] static qroStatus Patch(const Call call, size_t first, size_t count, qroStatus status) {
    Block<Kernel, Call>(call, first, count).FastAnyway([&](const auto& results, unsigned good) {
      status = RedoElements<Kernel>(call, first, first + count, status, [&](size_t i) {
        const size_t lane = i - first;
        if ((good >> lane & 1) == 0) return false;
        call.dst.StoreLanes(first, results, lane, lane + 1);
        return true;
      });
    });
    return status;
  }
};

// ---- From a loop to an implementation ----

namespace detail {

template <class Implementation>
struct LoopOf;

template <class Argument>
constexpr bool IsNull(Argument argument) {
  if constexpr (std::is_pointer_v<Argument>) {
    return argument == nullptr;
  } else {
    return false;
  }
}

}  // namespace detail

// Flattened, so that a formula is compiled into its loop however long it is. A rare path says noinline.
template <class Tag, class... Argument>
[[gnu::flatten]] qroStatus QRODK_CALLED_FROM_OUTSIDE
Implementation<Tag, qroStatus(Argument...)>::Run(Argument... argument) {
  using Loop = typename detail::LoopOf<Implementation>::Type;
  const int len = std::get<sizeof...(Argument) - 1>(std::tie(argument...));
  if (len < 1) return qroStatusSizeError;
  if ((detail::IsNull(argument) || ...)) return qroStatusNullPointerError;
  [[maybe_unused]] const typename Loop::Control control{};
  return Loop::Run(MakeCall(argument...));
}

// Defines an implementation of the list of exports as a loop over a kernel. Use it in namespace qrodk.
#define QRODK_IMPLEMENT(name, ...)    \
  template <>                         \
  struct detail::LoopOf<impl::name> { \
    using Type = __VA_ARGS__;         \
  };                                  \
  template struct Implementation<impl::name##Tag, impl::name::Signature>

}  // namespace qrodk
