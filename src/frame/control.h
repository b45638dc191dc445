// Guards that set the floating-point control a kernel needs, for as long as they live. A kernel names one as
// its Control.
//
// The loads are volatile and clobber memory: the arithmetic between them starts at a load from an array and
// ends at a store to one, and so cannot move out.
#pragma once

#include <cstdint>

namespace qrodk {

// The kernel computes under whatever the caller has set.
struct CallersControl {
  static bool RoundsToNearest() {
    constexpr std::uint32_t kRounding = 0x6000;
    std::uint32_t control;
    asm volatile("stmxcsr %0" : "=m"(control));
    return (control & kRounding) == 0;
  }
};

// Gives the MXCSR's bits under Mask the value Wanted. If that is a change, the whole register is put back
// afterwards, which also discards the flags raised meanwhile; if not, they stay raised.
template <std::uint32_t Mask, std::uint32_t Wanted>
class SseControl {
 public:
  SseControl() {
    asm volatile("stmxcsr %0" : "=m"(saved_));
    if (Differs()) Load((saved_ & ~Mask) | Wanted);
  }
  ~SseControl() {
    if (Differs()) Load(saved_);
  }
  SseControl(const SseControl&) = delete;
  SseControl& operator=(const SseControl&) = delete;

 private:
  bool Differs() const { return __builtin_expect((saved_ & Mask) != Wanted, false); }
  static void Load(std::uint32_t value) { asm volatile("ldmxcsr %0" : : "m"(value) : "memory"); }

  std::uint32_t saved_;
};

inline constexpr std::uint32_t kRoundingAndFlush = 0xE000;
inline constexpr std::uint32_t kDenormalsAreZero = 0x0040;

// All of these turn flush-to-zero off.
using RoundToNearest = SseControl<kRoundingAndFlush, 0x0000>;
using RoundDown = SseControl<kRoundingAndFlush, 0x2000>;
using RoundUp = SseControl<kRoundingAndFlush, 0x4000>;
using RoundTowardZero = SseControl<kRoundingAndFlush, 0x6000>;
// Turns denormals-are-zero off as well, for a kernel that would go wrong if a subnormal were read as zero.
using RoundToNearestWithSubnormals = SseControl<kRoundingAndFlush | kDenormalsAreZero, 0x0000>;

// The same for the x87 control word. The x87 flags lie in another word, and always stay raised.
template <std::uint16_t Mask, std::uint16_t Wanted>
class X87Control {
 public:
  X87Control() {
    asm volatile("fnstcw %0" : "=m"(saved_));
    if (Differs()) Load((saved_ & ~Mask) | Wanted);
  }
  ~X87Control() {
    if (Differs()) Load(saved_);
  }
  X87Control(const X87Control&) = delete;
  X87Control& operator=(const X87Control&) = delete;

 private:
  bool Differs() const { return (saved_ & Mask) != Wanted; }
  static void Load(std::uint16_t value) { asm volatile("fldcw %0" : : "m"(value) : "memory"); }

  std::uint16_t saved_;
};

// A 64-bit significand, rounded to nearest.
using X87Extended = X87Control<0x0F00, 0x0300>;

// Two guards at once.
template <class Outer, class Inner>
struct Controls {
  Outer outer;
  Inner inner;
};

}  // namespace qrodk
