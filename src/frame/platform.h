// All that differs between the 32-bit DLL and the host library.
#pragma once

#include "qrodk.h"

#ifdef _WIN32
#define QRODK_EXPORTED __attribute__((dllexport))
// Callers keep the stack aligned to 4 bytes only; vectors on it need 16.
#define QRODK_CALLED_FROM_OUTSIDE QRO_CALL __attribute__((force_align_arg_pointer))
#else
#define QRODK_EXPORTED __attribute__((visibility("default")))
#define QRODK_CALLED_FROM_OUTSIDE QRO_CALL
#endif
