// Addition: one IEEE operation, under the caller's rounding and flush settings.
#include "arith/elementwise.h"
#include "numeric/arithmetic.h"

namespace qrodk {
namespace {

template <class T>
struct Add {
  using Control = CallersControl;
  static constexpr int kBlock = 4 * kLanes<Vector<T>>;

  static Vector<T> Fast(Vector<T> a, Vector<T> b) { return OrderedAdd(a, b); }
  static T Elem(T a, T b) { return OrderedAdd(a, b); }
};

}  // namespace

QRODK_IMPLEMENT(Add_32f, InAscendingOrder<Add<float>>);
QRODK_IMPLEMENT(Add_64f, InAscendingOrder<Add<double>>);

}  // namespace qrodk
