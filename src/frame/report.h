#pragma once

#include "qrodk.h"

namespace qrodk {

// Raises the SSE exception flag that matches an element's warning. It is called after the element's result is
// stored, so a caller who has unmasked that exception finds the result in place.
void ReportElementError(qroStatus code);

}  // namespace qrodk
