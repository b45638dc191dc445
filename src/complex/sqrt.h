// What the complex square roots share. The root of z = x + iy has the parts
//
//   t = sqrt((|z| + |x|) / 2)  and  u = |y| / 2t,
//
// in which nothing cancels; the signs of x and y say where they go. The errors stated with the kernels are
// those of one processor's estimate of 1/sqrt; the bounds in the tests allow for the others.
#pragma once

#include "frame/loops.h"
#include "numeric/inv_sqrt.h"

namespace qrodk {

// t + iu on the right of the imaginary axis, u + it on its left, and their conjugates below the real axis.
template <class V>
Complex<V> PrincipalRoot(Complex<V> z, V t, V u) {
  const auto left = NegativeLanes(z.re);
  return {Select(left, u, t), OrSign(Select(left, t, u), SignBit(z.im))};
}

}  // namespace qrodk
