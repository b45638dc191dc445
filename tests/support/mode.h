// The floating-point settings that a caller may have.
#pragma once

#include <cstdint>

namespace qrodk::test {

struct Mode {
  const char* name;
  std::uint32_t mxcsr;
  std::uint16_t x87;

  constexpr bool Default() const { return mxcsr == 0x1F80 && x87 == 0x037F; }
  constexpr bool Flushes() const { return (mxcsr & 0x8040) != 0; }
  constexpr bool Directed() const { return (mxcsr & 0x6000) != 0; }
};

inline constexpr Mode kDefaultMode = {"default", 0x1F80, 0x037F};
inline constexpr Mode kX87Double = {"x87 at 53 bits", 0x1F80, 0x027F};
inline constexpr Mode kFlushing = {"flush-to-zero and denormals-are-zero", 0x9FC0, 0x037F};
inline constexpr Mode kDenormalsAreZero = {"denormals-are-zero", 0x1FC0, 0x037F};
inline constexpr Mode kRoundingDown = {"rounding down", 0x3F80, 0x077F};
inline constexpr Mode kRoundingUp = {"rounding up", 0x5F80, 0x0B7F};
inline constexpr Mode kRoundingTowardZero = {"rounding toward zero", 0x7F80, 0x0F7F};
inline constexpr Mode kModes[] = {kDefaultMode,  kX87Double,  kFlushing,
                                  kRoundingDown, kRoundingUp, kRoundingTowardZero};
// As many 32-bit Windows programs run: an invalid operation, a division by zero or an overflow traps. Not in
// kModes, since a call that warns traps in it.
inline constexpr Mode kUnmasked = {"invalid, divide-by-zero and overflow unmasked", 0x1900, 0x1332};

// The exception flags, in the MXCSR and in the x87 status word alike.
enum Flag : unsigned {
  kInvalid = 0x01,
  kDenormalOperand = 0x02,
  kDivideByZero = 0x04,
  kOverflow = 0x08,
  kUnderflow = 0x10,
  kInexact = 0x20,
  kAllFlags = 0x3F,
};

// The floating-point state that a call left.
struct Aftermath {
  std::uint32_t mxcsr;
  std::uint16_t x87Control, x87Status;
  bool x87StackEmpty;

  unsigned SseFlags() const { return mxcsr & kAllFlags; }
  unsigned X87Flags() const { return x87Status & kAllFlags; }
  bool Kept(const Mode& mode) const {
    return (mxcsr & ~kAllFlags) == (mode.mxcsr & ~kAllFlags) && x87Control == mode.x87 && x87StackEmpty;
  }
};

// Runs `call` under the mode, from clear flags, and goes back to the default mode.
Aftermath RunUnder(const Mode& mode, auto call) {
  const auto set = [](const Mode& to) {
    asm volatile("fnclex; fldcw %0; ldmxcsr %1" : : "m"(to.x87), "m"(to.mxcsr) : "memory");
  };
  set(mode);
  call();
  std::uint32_t mxcsr;
  std::uint32_t environment[7];  // control, status and tag words first
  asm volatile("stmxcsr %0; fnstenv %1" : "=m"(mxcsr), "=m"(environment) : : "memory");
  set(kDefaultMode);
  return {mxcsr, static_cast<std::uint16_t>(environment[0]), static_cast<std::uint16_t>(environment[1]),
          (environment[2] & 0xFFFF) == 0xFFFF};
}

}  // namespace qrodk::test
