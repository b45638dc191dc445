// The reduction of huge arguments of the circular functions, after Payne and Hanek: of x * 4/pi, only the
// last three bits of the integer part and the fraction matter, and only eight windows of 4/pi reach those.
#include "complex/ext/trig.h"
#include "complex/tables/ext_trig.h"

namespace qrodk::ext {
namespace {

constexpr int kWindowBits = 31;

// The two halves of x, and 4/pi from some window on. All their products are exact.
class Products {
 public:
  Products(Extended x, int firstWindow) : windows_(ExtFourOverPiTable + firstWindow) {
    const Extended unit = AnyPowerOfTwo(Exponent(x) - 63 + 1 - kWindowBits * firstWindow);
    hi_ = static_cast<uint32_t>(Significand(x) >> 32) * (unit * 0x1p32L);
    lo_ = static_cast<uint32_t>(Significand(x)) * unit;
  }

  // Hi(i + 1) and Lo(i) are of one size.
  Extended Hi(int i) const { return hi_ * Window(i); }
  Extended Lo(int i) const { return lo_ * Window(i); }

 private:
  Extended Window(int i) const {
    constexpr Extended kWeights[] = {1,         0x1p-31L,  0x1p-62L,  0x1p-93L,
                                     0x1p-124L, 0x1p-155L, 0x1p-186L, 0x1p-217L};
    return Signed(windows_[i]) * kWeights[i];
  }

  const uint32_t* windows_;
  Extended hi_, lo_;
};

// Hi(1) + Lo(0) without its first 40 bits, which are a multiple of 8.
Sum LastBits(const Products& products) {
  const Sum sum = FastTwoSum(products.Lo(0), products.Hi(1));
  const Extended whole = sum.hi + sum.lo;
  const auto kept = static_cast<int64_t>(Significand(whole) >> 24);
  return {sum.hi - kept * AnyPowerOfTwo(Exponent(whole) - 39), sum.lo};
}

}  // namespace

QRODK_EXT_PATH Quadrants ExtReduceTrigArg(Extended x) {
  // Earlier windows, and this one times the upper half of x, give multiples of 8.
  const int excess = Exponent(x) - 34;
  int window = excess / kWindowBits;
  // If the first products are so large that they would leave no room for a fraction, they are cut first.
  const Sum carried = excess % kWindowBits >= 17 ? LastBits(Products(x, window++)) : Sum{};
  const Products p(x, window);

  const Extended first = carried.hi + p.Lo(0);
  const Extended lead = first + p.Hi(1);
  const Extended error = ((first + carried.lo) - lead) + p.Hi(1);
  const auto octants = static_cast<int64_t>(((lead + error) + p.Lo(1)) + p.Hi(2));

  // The fraction, or after an odd number of octants the fraction minus 1.
  Sum fraction = {((error + (lead - octants)) - static_cast<int>(octants & 1)) + p.Lo(1), 0};
  for (const Extended term : {p.Hi(2), p.Lo(2), p.Hi(3), p.Lo(3), p.Hi(4), p.Lo(4) + p.Hi(5),
                              p.Lo(5) + p.Hi(6), p.Lo(6) + p.Hi(7)}) {
    const Extended sum = fraction.hi + term;
    fraction = {sum, ((fraction.lo + term) + fraction.hi) - sum};
  }

  constexpr Extended kQuarterPiHi = kQuarterPiInFive[0];
  constexpr Extended kQuarterPiLo = 0x1.0b4611a626331p-35L;
  const Extended small = fraction.lo * kQuarterPiHi + (fraction.lo + fraction.hi) * kQuarterPiLo;
  const Split r = SplitToBits<52>(fraction.hi * kQuarterPiHi + small);
  return {(static_cast<uint32_t>(octants) + 1) >> 1, {r.hi, r.lo}};
}

}  // namespace qrodk::ext
