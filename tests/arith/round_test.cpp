/*
 * Checks the functions that round to an integral value, and the split into integral part and
 * fraction, against MPFR with an error bound of zero. Random samples gather around halves and the
 * sizes where fractions end; fixed cases pin down signs of zero, NaNs, flags and the caller's
 * rounding mode. The last test uses an overlapping destination to show the block size.
 */
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Integers and halves of every size, their neighbours, and the end of the numbers that have a fraction.
const std::vector<Sampler> kHard = {
    [](Random& r) -> Arguments { return {r.EitherSign(std::floor(r.Logarithmic(1, 0x1p55)) / 2)}; },
    [](Random& r) -> Arguments { return {r.Near(r.Integer(-8, 8) / 2.0)}; },
    [](Random& r) -> Arguments { return {r.EitherSign(r.Near(r.Pick(0x1p23, 0x1p52)))}; },
};

Register Exactly(std::string_view operation, Reference exact, decltype(Accuracy::quick) quick,
                 std::vector<Exception> exceptions = {}) {
  return Register({.operation = operation, .exact = exact, .quick = quick, .hard = kHard,
                   .bounds = {{"32f", 0}, {"64f", 0}}, .exceptions = exceptions, .keepBoundWhenFlushing = ".*"});
}

const Exception kFollowsTheCaller = {".*", "the caller directs the rounding",
                                     [](const Trial& trial) { return trial.mode.Directed(); }};

// In the second quick function of Modf, modf stores the integral part in the lambda's own copy of
// x and returns the fraction.
const Register kRegistered[] = {
    Exactly("Ceil", Mpfr(mpfr_rint_ceil), {ceil}),
    Exactly("Floor", Mpfr(mpfr_rint_floor), {floor}),
    Exactly("Trunc", Mpfr(mpfr_rint_trunc), {trunc}),
    Exactly("Round", Mpfr(mpfr_rint_round), {round}),
    Exactly("Rint", Mpfr(mpfr_rint), {rint}, {kFollowsTheCaller}),
    Exactly("NearbyInt", Mpfr(mpfr_rint), {rint}, {kFollowsTheCaller}),
    Exactly("Modf", Mpfr(mpfr_rint_trunc, mpfr_frac), {trunc, [](double x) { return modf(x, &x); }}),
};

constexpr std::string_view kOneResult = "(Ceil|Floor|Trunc|Round|Rint|NearbyInt)_.*";

// 2^23 + 1 is odd and has no fraction bits as a float, so adding a half to it would round to 2^23
// + 2.
const Cases kUnchanged(kOneResult, {
    {0.0, 0.0}, {-0.0, -0.0}, {kInf, kInf}, {-kInf, -kInf}, {-3, -3}, {0x1p23 + 1, 0x1p23 + 1}, {3e38, 3e38},
    {kDefaultNan, kDefaultNan},
}, {.notSseFlags = kAllFlags});

const Cases kNanIsMadeQuiet("(Round|Rint|NearbyInt)_.*", {{kSignallingNan, kQuietedNan}}, {.sseFlags = kInvalid});
const Cases kOwnModeDropsFlags("(Ceil|Floor|Trunc)_.*", {{kSignallingNan, kQuietedNan}},
    {.notSseFlags = kAllFlags});
const Cases kSubnormalIsZero(kOneResult, {{Bits{1}, 0.0}}, {.mode = kFlushing});

const Cases kCeilCases("Ceil_.*", {{-0.5, -0.0}, {Bits{1}, 1}});
const Cases kFloorCases("Floor_.*", {{0.5, 0.0}, {-0x1p-149, -1}});
const Cases kNegativeZero("(Trunc|Round|Rint|NearbyInt)_.*", {{-0.3, -0.0}});

// 0x1.fffffep-2 is the float just below 0.5, and adding 0.5 to it in float, to nearest, would give
// 1. Halves go away from zero here although the caller's mode is downward.
const Cases kRoundCases("Round_.*", {
    {0.5, 1}, {-2.5, -3}, {5.5, 6}, {0x1.fffffep-2, 0.0}, {0x1p23 - 0.5, 0x1p23},
}, {.mode = kRoundingDown, .notSseFlags = kAllFlags});
const Cases kTiesToEven("(Rint|NearbyInt)_.*", {{2.5, 2}, {3.5, 4}, {-2.5, -2}}, {.sseFlags = kInexact});
const Cases kUp("(Rint|NearbyInt)_.*", {{2.1, 3}, {-0.3, -0.0}}, {.mode = kRoundingUp});
// Rounded down, equal numbers subtract to -0, so the plus sign of a zero needs its own row.
const Cases kDown("(Rint|NearbyInt)_.*", {{-2.1, -3}, {0.3, 0.0}, {0.0, 0.0}}, {.mode = kRoundingDown});

const Cases kModfCases("Modf_.*", {
    {-3.75, {-3, -0.75}}, {3, {3, 0.0}}, {-3, {-3, -0.0}}, {-0.5, {-0.0, -0.5}}, {-0.0, {-0.0, -0.0}},
    {kInf, {kInf, 0.0}}, {-kInf, {-kInf, -0.0}}, {-0x1p60, {-0x1p60, -0.0}}, {Bits{1}, {0.0, Bits{1}}},
    {kSignallingNan, {kQuietedNan, kQuietedNan}},
});

// With dst one element above src, a block starts on the last result of the one before; the tail repeats it.
TEST(Overlap, FloorReadsBlocksOfFourAndThenSingly) {
  // The first block turns 0.5 to 3.5 into 0 to 3; the second reads that 3, then 5.5, 6.5 and 7.5,
  // and the two single steps carry its last result, 7, onward.
  std::vector<double> x = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5};
  qrosFloor_64f(x.data(), x.data() + 1, 10);
  EXPECT_EQ(x, (std::vector<double>{0.5, 0, 1, 2, 3, 3, 5, 6, 7, 7, 7}));
}

}  // namespace
}  // namespace qrodk::test
