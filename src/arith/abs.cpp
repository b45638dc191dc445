// The absolute value of real numbers.
#include "frame/loops.h"
#include "numeric/arithmetic.h"

namespace qrodk {
namespace {

// |x| = x * copysign(1, x). As arithmetic, unlike clearing the sign bit, it makes a signalling NaN quiet,
// keeps a NaN's sign and honours denormals-are-zero.
template <class T>
struct RealAbs {
  using Control = CallersControl;
  static constexpr int kBlock = 2 * kLanes<Vector<T>>;

  static Vector<T> Fast(Vector<T> x) { return CopySign(T{1}, x) * x; }
};

}  // namespace

QRODK_IMPLEMENT(Abs_32f, Map<RealAbs<float>>);
QRODK_IMPLEMENT(Abs_64f, Map<RealAbs<double>>);

}  // namespace qrodk
