/*
 * Registers the accuracy data of Asin and Acos and tables of their special cases. OnUnitInterval
 * gives both operations the same samplers and expected status. The tables cover the inside, the
 * ends and the outside of the domain, then NaNs, whose treatment differs by accuracy. The last
 * test checks which x87 flags a call leaves.
 */
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

Accuracy OnUnitInterval(Accuracy accuracy) {
  // The samplers cover the middle of the interval, both sides of 0.5 and 1, tiny arguments, and
  // distances from 1 down to the last place. Those near 1 may fall outside the domain.
  accuracy.hard = {
      [](Random& r) -> Arguments { return {r.EitherSign(r.Uniform(0.45, 0.75))}; },
      [](Random& r) -> Arguments { return {r.EitherSign(r.Near(r.OneOf({0.5, 1})))}; },
      [](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-60, 1))}; },
      [](Random& r) -> Arguments { return {r.EitherSign(1 - r.Logarithmic(r.Pick(0x1p-24, 0x1p-53), 0.5))}; }};
  accuracy.status = [](const Function&, const Arguments& x) -> qroStatus {
    // A NaN fails the comparison and so expects qroStatusOk.
    return std::abs(x[0]) > 1 ? qroStatusDomainWarning : qroStatusOk;
  };
  accuracy.keepBoundWhenFlushing = ".*";
  return accuracy;
}

const Register kAsin(OnUnitInterval({
    .operation = "Asin",
    .exact = Mpfr(mpfr_asin),
    .quick = {[](double x) { return std::abs(x) > 1 ? NAN : asin(x); }},
    .bounds = {{"32f_A11", 640}, {"32f_A21", 2.4}, {"32f_A24", 1},
               {"64f_A26", 2.4}, {"64f_A50", 2.4}, {"64f_A53", 0.9}},
}));

const Register kAcos(OnUnitInterval({
    .operation = "Acos",
    .exact = Mpfr(mpfr_acos),
    .quick = {[](double x) { return std::abs(x) > 1 ? NAN : acos(x); }},
    .bounds = {{"32f_A11", 640}, {"32f_A21", 2.7}, {"32f_A24", 0.85},
               {"64f_A26", 3.4}, {"64f_A50", 3.4}, {"64f_A53", 0.85}},
}));

constexpr double kPi = std::numbers::pi;
// A third or a sixth of pi is formed in long double, which About keeps. Halving kPi is exact, so
// the tables can use kPi / 2 as a plain number.
constexpr long double kLongPi = std::numbers::pi_v<long double>;

// So close to zero the arcsine rounds to its argument, and the sign of zero must survive. 2^-149
// is the smallest subnormal float but a normal double.
const Cases kAsinInside("Asin_..f_.*", {
    {0.0, 0.0}, {-0.0, -0.0}, {0x1p-149, 0x1p-149}, {-0x1p-149, -0x1p-149},
    {-0.5, About{-kLongPi / 6}},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

const Cases kAcosInside("Acos_..f_.*", {
    {0.0, kPi / 2}, {-0.0, kPi / 2}, {-0x1p-149, kPi / 2},
    {0.5, About{kLongPi / 3}},
    {-0.5, About{2 * kLongPi / 3}},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

const Cases kAsinEnds("Asin_..f_.*", {{1, kPi / 2}, {-1, -kPi / 2}});
const Cases kAcosEnds("Acos_..f_.*", {{1, 0.0}, {-1, kPi}});

const Cases kAsinSubnormal("Asin_64f_.*", {{-0x1p-1074, -0x1p-1074}});
// The array is filled before the mode is set, so 2^-1060 reaches the function as a subnormal and
// must give a zero of its sign.
const Cases kAsinFlushed("Asin_64f_.*", {{0x1p-1060, 0.0}, {-0x1p-1060, -0.0}}, {.mode = kFlushing});

// 1 + 2^-23 is the next float above 1, so this row is outside the domain in both precisions.
const Cases kOutside("A(sin|cos)_..f_.*", {
    {1 + 0x1p-23, kDefaultNan, qroStatusDomainWarning},
    {kInf, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
}, {.sseFlags = kInvalid});

// It has the high word of -1.
const Cases kJustOutside("A(sin|cos)_64f_.*", {{-1 - 0x1p-52, kDefaultNan, qroStatusDomainWarning}});

const Cases kNanUnchanged("A(sin|cos)_(32f_.*|64f_A(26|50))", {
    {kSignallingNan, kSignallingNan},
    {kDefaultNan, kDefaultNan},
});

// Quieting sets one bit: 0x7FF02468A0000000 becomes 0x7FF82468A0000000.
const Cases kAsinA53Nan("Asin_64f_A53", {{kSignallingNan, kQuietedNan}, {kDefaultNan, kDefaultNan}});

// Here the sign is flipped as well, so the negative default NaN comes back positive.
const Cases kAcosA53Nan("Acos_64f_A53", {
    {Bits{0x7FF0000000000001}, Bits{0xFFF8000000000001}},
    {kDefaultNan, Bits{0x7FF8000000000000}},
});

// Under a rounding of the caller's, so that the SSE flags are put back and the x87 flag alone remains.
unsigned X87FlagsAfter(const Function& function, double first) {
  constexpr int kCount = 11;
  Batch batch(function, kCount);
  // One element takes the value under test; the others are 1, which is inside the domain.
  for (int i = 0; i < kCount; ++i) batch.Set(i, {i == 0 ? first : 1});
  return RunUnder(kRoundingUp, [&] { batch.Run(); }).X87Flags();
}

TEST(AsinAcos, OnlyDomainErrorsRaiseTheX87Flag) {
  for (const Function& function : kFunctions) {
    if (!Matches(function.name, "A(sin|cos)_..f_.*")) continue;
    SCOPED_TRACE(function.name);
    const bool usesX87 = !Matches(function.name, "Asin_32f_A24|.*_A53");
    // Comparing all the flags also demands that no inexact flag, 0x20, stays behind.
    EXPECT_EQ(X87FlagsAfter(function, 2), usesX87 ? unsigned{kInvalid} : 0U);
    EXPECT_EQ(X87FlagsAfter(function, NAN), 0U);
  }
}

}  // namespace
}  // namespace qrodk::test
