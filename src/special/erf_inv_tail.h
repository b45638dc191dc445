// ErfcInv and CdfNormInv of the smallest arguments, in double precision.
#pragma once

namespace qrodk {

// For 0 < x < 2^-24, subnormals included.
double ErfcInvTail_64f(double x);

// For 0 < p < 2^-25, subnormals included.
double CdfNormInvTail_64f(double p);

}  // namespace qrodk
