// Both methods count in eighths of a turn: they take from a = |x| the even multiple of pi/4 nearest to it.
#include "numeric/double_double.h"
#include "trig/reduce_trig_arg.h"
#include "trig/tables/four_over_pi.h"

namespace qrodk {
namespace {

// a = quadrants * pi/2 + r.hi + r.lo, modulo 2 pi.
struct Reduced {
  uint32_t quadrants;
  HiLo<double> r;
};

// Adds the term to sum.hi, and the rounding error of that to sum.lo.
void Accumulate(HiLo<double>& sum, double term) {
  const HiLo<double> next = FastTwoSum(sum.hi, term);
  sum = {next.hi, next.lo + sum.lo};
}

// Cody and Waite's method, for a < 2^30: pi/4 in parts so short that their products with n are exact.
Reduced ReduceByParts(double a) {
  constexpr double kFourOverPi = 0x1.45f306dc9c883p0;
  constexpr double kLongParts[] = {0x1.921fb54p-1, 0x1.10b4612p-31, -0x1.676733cp-61};  // for n < 2^24
  constexpr double kLongPartsRest = 0x1.1701b839a252p-89;
  constexpr double kShortParts[] = {0x1.921fap-1, 0x1.54443p-21, -0x1.73dcap-44, -0x1.3b39ap-64};
  constexpr double kShortPartsRest = 0x1.45c06e0e68948p-87;

  const int32_t quadrants = (static_cast<int32_t>(a * kFourOverPi) + 1) / 2;
  const double n = 2 * quadrants;
  const auto subtractThree = [a, n](const double* parts) {
    HiLo<double> r = FastTwoSum(a - n * parts[0], -n * parts[1]);
    Accumulate(r, -n * parts[2]);
    return r;
  };

  HiLo<double> r;
  if (a < 0x1p23) {
    r = subtractThree(kLongParts);
    r.lo -= n * kLongPartsRest;
  } else {
    r = subtractThree(kShortParts);
    r = FastTwoSum(r.hi, r.lo);
    Accumulate(r, -n * kShortParts[3]);
    r.lo -= n * kShortPartsRest;
  }
  return {static_cast<uint32_t>(quadrants), FastTwoSum(r.hi, r.lo)};
}

// (eighths.hi + eighths.lo + last) * pi/4. Both factors get short heads, whose product is exact.
HiLo<double> ToRadians(HiLo<double> eighths, double last) {
  constexpr double kQuarterPiHi = 0x1.921fb4p-1;
  constexpr double kQuarterPiLo = 0x1.4442d18469899p-25;
  constexpr double kSplitter = 0x1.8p26;

  const double whole = eighths.hi + last;
  const double scaled = whole * kSplitter;
  const double head = (whole + scaled) - scaled;
  const double rest = (last + (eighths.hi - head)) + eighths.lo;
  return FastTwoSum(head * kQuarterPiHi, kQuarterPiHi * rest + (rest + head) * kQuarterPiLo);
}

// Payne and Hanek's method, for a >= 2^30: a * 4/pi modulo 8, from a window of nine groups of the bits of
// 4/pi. The groups before the window add only multiples of 8, and those after it add too little to matter.
Reduced ReduceByWindow(double a) {
  constexpr uint32_t kGroupBits = 25;
  constexpr uint32_t kLeastExponent = Format<double>::kBias + 30;
  constexpr uint64_t kAllBits = ~uint64_t{0};

  const uint32_t excess = (HighWord(a) >> 20) - kLeastExponent;
  const double* group = FourOverPiTable + excess / kGroupBits;

  // The halves of a have 26 and 27 bits, so their products with a group are exact.
  // upper(0) is a multiple of 8, and is left out.
  const HiLo<double> halves = SplitByMask(a * 0x1p-200, kAllBits << 27);
  const auto upper = [&](int i) { return halves.hi * group[i]; };
  const auto lower = [&](int i) { return halves.lo * group[i]; };

  // The leading bits of the first sum weigh 2^11 or more: dropping them makes room for the next terms.
  HiLo<double> sum = FastTwoSum(lower(0), upper(1));
  sum.hi -= KeepBits(sum.hi + sum.lo, kAllBits << (37 - excess % kGroupBits));
  Accumulate(sum, lower(1));
  Accumulate(sum, upper(2));

  // Two more terms settle the integer part. Take it away, and one more if it is odd.
  const auto whole = static_cast<int64_t>(((sum.hi + sum.lo) + lower(2)) + upper(3));
  const auto lowBits = static_cast<uint32_t>(whole);
  sum = FastTwoSum(sum.hi - static_cast<double>(whole), sum.lo);
  sum.hi -= lowBits & 1;

  for (int i = 2; i < 5; ++i) {
    Accumulate(sum, lower(i));
    Accumulate(sum, upper(i + 1));
  }
  Accumulate(sum, lower(5) + upper(6));
  Accumulate(sum, lower(6) + upper(7));
  return {(lowBits + 1) / 2, ToRadians(sum, lower(7) + upper(8))};
}

}  // namespace

TrigRemainder ReduceTrigArg(double x) {
  const double a = Abs(x);
  const auto [quadrants, r] = a < 0x1p30 ? ReduceByParts(a) : ReduceByWindow(a);
  return {(IsNegative(x) ? -quadrants : quadrants) & 3, FlipSign(r.hi, SignBit(x)),
          FlipSign(r.lo, SignBit(x))};
}

}  // namespace qrodk
