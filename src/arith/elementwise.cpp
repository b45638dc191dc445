// Sum, difference, product and square: one IEEE operation, under the caller's rounding and flush settings.
#include "frame/loops.h"
#include "numeric/arithmetic.h"

namespace qrodk {
namespace {

constexpr auto Add = [](auto a, auto b) { return OrderedAdd(a, b); };
constexpr auto Sub = [](auto a, auto b) { return a - b; };
constexpr auto Mul = [](auto a, auto b) { return OrderedMul(a, b); };
constexpr auto Sqr = [](auto a) { return a * a; };

template <auto Operation, class T>
struct Elementwise {
  using Control = CallersControl;
  static constexpr int kBlock = 4 * kLanes<Vector<T>>;

  static Vector<T> Fast(auto... x) { return Operation(x...); }
  static T Elem(auto... x) { return Operation(x...); }
};

// The elements before the first 16-byte boundary of dst.
template <class Call>
size_t ElementsToBoundary(const Call& call) {
  return (16 - reinterpret_cast<uintptr_t>(call.dst.data) % 16) % 16 / sizeof(typename Call::Element);
}

// Those elements singly, so that no store straddles two cache lines; then whole blocks, and the rest singly.
template <class Kernel, class Call>
qroStatus FromBoundary(const Call& call, size_t leadIn) {
  Call first = call;
  first.count = leadIn;
  EachElement<Kernel>::Run(first);
  return Map<Kernel, Tail::kElem>::Run(call, leadIn);
}

// Gives what a scalar loop in ascending order would, however the arrays overlap: where the destination lies a
// little above a source, each element sees the results stored before it.
template <class Kernel>
struct InAscendingOrder {
  using Control = typename Kernel::Control;

  template <class Call>
  static qroStatus Run(const Call& call) {
    const auto dst = reinterpret_cast<uintptr_t>(call.dst.data);

    // A store can reach an element of its own pack only if dst lies less than a pack above the source.
    const auto feedsItself = [dst](const auto& source) {
      return dst - reinterpret_cast<uintptr_t>(source.data) - 1 < 15;
    };
    if (call.WithSources(feedsItself, [](auto... feeds) { return (feeds || ...); })) [[unlikely]] {
      return EachElement<Kernel>::Run(call);
    }

    return FromBoundary<Kernel>(call, call.count < Kernel::kBlock ? call.count : ElementsToBoundary(call));
  }
};

// Single values up to a 16-byte boundary of dst, then blocks of two groups of four, each group read before it
// is stored, then single values again. Where dst lies a little above a source, a group does not see the
// results stored within it.
template <class Kernel>
struct InGroupsOfFour {
  using Control = typename Kernel::Control;

  struct Groups : Kernel {
    static constexpr int kBlock = 2 * kLanes<F32x4>;
  };

  template <class Call>
  static qroStatus Run(const Call& call) {
    const size_t leadIn = ElementsToBoundary(call);
    const bool aligned = reinterpret_cast<uintptr_t>(call.dst.data) % sizeof(float) == 0;
    if (!aligned || leadIn + Groups::kBlock > call.count) return EachElement<Kernel>::Run(call);
    return FromBoundary<Groups>(call, leadIn);
  }
};

// Complex arrays as real ones of twice the length: the parts in the order in which they are stored.
template <class Kernel>
struct PartByPart {
  using Control = typename Kernel::Control;

  template <class T>
  static qroStatus Run(const Call<Source<Complex<T>>, Source<Complex<T>>, Destination<Complex<T>>>& call) {
    const Call<Source<T>, Source<T>, Destination<T>> parts = {
        {call.src1.data}, {call.src2.data}, {call.dst.data}, 2 * call.count};
    if constexpr (std::is_same_v<T, float>) {
      return InGroupsOfFour<Kernel>::Run(parts);
    } else {
      return InAscendingOrder<Kernel>::Run(parts);
    }
  }
};

}  // namespace

QRODK_IMPLEMENT(Add_32f, InAscendingOrder<Elementwise<Add, float>>);
QRODK_IMPLEMENT(Add_64f, InAscendingOrder<Elementwise<Add, double>>);
QRODK_IMPLEMENT(Add_32fc, PartByPart<Elementwise<Add, float>>);
QRODK_IMPLEMENT(Add_64fc, PartByPart<Elementwise<Add, double>>);
QRODK_IMPLEMENT(Sub_32f, InAscendingOrder<Elementwise<Sub, float>>);
QRODK_IMPLEMENT(Sub_64f, InAscendingOrder<Elementwise<Sub, double>>);
QRODK_IMPLEMENT(Sub_32fc, PartByPart<Elementwise<Sub, float>>);
QRODK_IMPLEMENT(Sub_64fc, PartByPart<Elementwise<Sub, double>>);
QRODK_IMPLEMENT(Mul_32f, InAscendingOrder<Elementwise<Mul, float>>);
QRODK_IMPLEMENT(Mul_64f, InAscendingOrder<Elementwise<Mul, double>>);
QRODK_IMPLEMENT(Sqr_32f, InAscendingOrder<Elementwise<Sqr, float>>);
QRODK_IMPLEMENT(Sqr_64f, InAscendingOrder<Elementwise<Sqr, double>>);

}  // namespace qrodk
