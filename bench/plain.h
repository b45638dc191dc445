#pragma once

#include "support/catalogue.h"

namespace qrodk::test {

using PlainLoop = void (*)(const Pointers& arrays, int len);

// The loop over <cmath> or <complex> that a user would write in place of the function.
PlainLoop PlainLoopFor(const Function& function);

}  // namespace qrodk::test
