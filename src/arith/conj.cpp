// The complex conjugate.
#include "frame/loops.h"

namespace qrodk {
namespace {

// Only a sign bit changes, so no flag is raised and a signalling NaN stays one.
template <class T>
struct Conj {
  using Control = CallersControl;
  using Pack = Vector<T>;  // as in memory: the odd lanes are the imaginary parts
  static constexpr int kBlock = kLanes<Pack>;

  static Pack Fast(Pack z) {
    constexpr auto kImaginarySigns = Generate<BitsType<Pack>, kLanes<Pack>>(
        [](size_t lane) { return lane % 2 == 1 ? Format<T>::kSignMask : 0; });
    return FlipSign(z, kImaginarySigns);
  }
};

}  // namespace

QRODK_IMPLEMENT(Conj_32fc, Map<Conj<float>>);
QRODK_IMPLEMENT(Conj_64fc, Map<Conj<double>>);

}  // namespace qrodk
