// The exported array functions: each is one jump through its slot of ExportSlotTable, so that the
// implementation finds the caller's arguments untouched and returns straight to the caller.
#include "frame/implementation.h"

namespace qrodk {
namespace {

enum SlotNumber {
#define QRODK_EXPORT(name, shape, type, implementation) kSlot##name,
#include "frame/exports.def"
};

using Slot = void (*)();

const Slot ExportSlotTable[] = {
#define QRODK_EXPORT(name, shape, type, implementation) reinterpret_cast<Slot>(&impl::implementation::Run),
#include "frame/exports.def"
};

}  // namespace
}  // namespace qrodk

// The argument lists once more, in the public header's types: the compiler holds the list of exports to it.
#define QRODK_Unary(T) const T*, T*, int
#define QRODK_ComplexToReal(T) const T*, decltype(T::re)*, int
#define QRODK_RealToComplex(T) const decltype(T::re)*, T*, int
#define QRODK_TwoSources(T) const T*, const T*, T*, int
#define QRODK_TwoDestinations(T) const T*, T*, T*, int
#define QRODK_SourceAndScalar(T) const T*, T, T*, int

#define QRODK_EXPORT(name, shape, type, implementation)                                              \
  extern "C" [[gnu::naked]] QRODK_EXPORTED qroStatus QRO_CALL qros##name(QRODK_##shape(qro##type)) { \
    asm("jmp *%0" : : "m"(qrodk::ExportSlotTable[qrodk::kSlot##name]));                              \
  }
#include "frame/exports.def"
