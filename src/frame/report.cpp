/*
 * Maps four warning codes to floating-point exceptions, raised in double precision whatever the
 * element's type.
 */
#include "frame/report.h"
#include "numeric/arithmetic.h"

namespace qrodk {

void ReportElementError(qroStatus code) {
  switch (code) {
    case qroStatusDomainWarning: RaiseInvalid<double>(); break;
    case qroStatusSingularityWarning: RaiseDivideByZero<double>(); break;
    case qroStatusOverflowWarning: RaiseOverflow<double>(); break;
    case qroStatusUnderflowWarning: RaiseUnderflow<double>(); break;
    // Any other code, qroStatusOk included, raises nothing.
    default: break;
  }
}

}  // namespace qrodk
