/*
 * Hands callers a pointer to one version record fixed at compile time.
 */
#include "frame/platform.h"

namespace {

constexpr qroLibVersion kVersion = {
    .versionMajor = 7,
    .versionMinor = 0,
    .buildSeries = 205,
    .buildNumber = 972,
    .cpuCode = "w7",
    .fileName = "qrodkw7-7.0.dll",
    .versionText = "7.0 build 205.40",
    .buildDateText = "Jan  5 2011",
};

}  // namespace

// The record has static storage, so callers must not free it.
QRODK_EXPORTED const qroLibVersion* QRO_CALL qrodkGetLibVersion() { return &kVersion; }
