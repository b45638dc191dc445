/*
 * Registers the accuracy data of Atan2 and Arg, shared tables of special angles, and tests of how
 * elements of one array affect each other. The samplers choose a ratio and a size, and AtSlope
 * turns them into a pair of arguments. AngleCases takes a table written for Atan2 and registers it
 * a second time for Arg with the arguments reversed. The last test reads its functions from the
 * accuracy records because it needs their exact results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/cases.h"

namespace qrodk::test {
namespace {

constexpr double kPi = std::numbers::pi;

// Either argument may be the ordinate, so that the samplers serve Atan2 and Arg alike.
Arguments AtSlope(Random& r, double slope, double size) {
  // A slope of 0.375 and a size of 8 give 8 and 3 with random signs, in either order, so the ratio
  // may also be the reciprocal.
  const double a = r.EitherSign(size), b = r.EitherSign(size * slope);
  return r.Integer(0, 1) == 0 ? Arguments{a, b} : Arguments{b, a};
}

Arguments AtSectorBorder(Random& r) {
  // Near puts the ratio on both sides of the border, at distances from nothing to a sixteenth.
  const double border = r.single ? r.OneOf({0.375, 0.72, 1, 1.75, 2.6875})
                                 : r.OneOf({0.4375, 0.6875, 1, 1.1875, 2.4375});
  return AtSlope(r, r.Near(border), r.Logarithmic(0.1, 10));
}

Arguments AtEdgeOfGate(Random& r) {
  const double edge = r.single ? r.OneOf({0x1p-125, 0x1p-18, 0x1p16, 0x1p123})
                               : r.OneOf({0x1p-1020, 0x1p-1010, 0x1p-255, 0x1p255, 0x1p993});
  // The size runs from a quarter of the edge to four times it: for 2^-18, from 2^-20 to 2^-16.
  return AtSlope(r, r.Uniform(0.2, 4), edge * r.Logarithmic(0.25, 4));
}

Arguments NearAxis(Random& r) { return AtSlope(r, r.Logarithmic(1e-9, 1), r.Uniform(1, 100)); }

Arguments NearUnderflow(Random& r) {
  // The large size keeps both arguments normal while their quotient lies around the smallest
  // normal number. For double the small part is at least about 2^-1014, and the quotient goes down
  // to 2^-1034.
  return AtSlope(r, r.Pick(0x1p-126, 0x1p-1022) * r.Logarithmic(0x1p-12, 0x1p24), r.Uniform(0x1p20, 0x1p21));
}

// The limit is four times the smallest normal double, so it takes in the lowest normal results as
// well as the subnormal ones.
bool ResultNearUnderflow(const Trial& trial) { return std::abs(trial.exact[0]) < 0x1p-1020; }

const Register kAtan2({
    .operation = "Atan2",
    .exact = Mpfr(mpfr_atan2),
    .hard = {AtSectorBorder, AtEdgeOfGate, NearAxis, NearUnderflow},
    .bounds = {{"32f_A11", 3850}, {"32f_A21", 4}, {"32f_A24", 1},
               {"64f_A26", 9.7e6}, {"64f_A50", 0.9}, {"64f_A53", 0.9}},
    .exceptions = {{"64f_A(50|53)", "results below 2^-1020", ResultNearUnderflow, 2}},
    .keepBoundWhenFlushing = ".*",
});

const Register kArg({
    .operation = "Arg",
    .exact = Mpc(mpc_arg),
    .hard = {AtSectorBorder, AtEdgeOfGate, NearAxis, NearUnderflow},
    .bounds = {{"32fc_A11", 3850}, {"32fc_A21", 4}, {"32fc_A24", 1},
               {"64fc_A26", 6}, {"64fc_A50", 6}, {"64fc_A53", 0.9}},
    .exceptions = {{"64fc_A53", "results below 2^-1020", ResultNearUnderflow, 2}},
    .keepBoundWhenFlushing = ".*",
});

// Rows {y, x} for Atan2 and, as {re, im}, for Arg. `variants` is a regular expression for the accuracy.
struct AngleCases {
  // The names are members because the registered tests keep views of them, so an AngleCases must
  // live until the tests have run. The two Cases may be local, since the tests hold copies of the
  // rows.
  AngleCases(const char* variants, std::vector<Case> cases, CaseOptions options = {},
             std::source_location where = std::source_location::current())
      : atan2Names(std::string("Atan2_..f_") + variants), argNames(std::string("Arg_..fc_") + variants) {
    const Cases atan2(atan2Names, cases, options, where);
    // Turns {y, x} into {x, y}, which is {re, im}. The first table was registered with its own
    // copy and is not affected.
    for (Case& row : cases) std::ranges::reverse(row.arguments.parts);
    const Cases arg(argNames, cases, options, where);
  }

  const std::string atan2Names, argNames;
};

// The signs of zeros decide the result: {0.0, -0.0} is pi, {-0.0, -0.0} is -pi, and {-0.0, 3}
// keeps its negative zero. The comparison is by bits, so a zero of the wrong sign fails.
const AngleCases kSpecialAngles("A..", {
    {{0.0, 0.0}, 0.0}, {{-0.0, 0.0}, -0.0}, {{0.0, -0.0}, kPi}, {{-0.0, -0.0}, -kPi},
    {{-0.0, 3}, -0.0}, {{-0.0, -3}, -kPi}, {{3, -0.0}, kPi / 2}, {{-3, 0.0}, -kPi / 2},
    {{-3, kInf}, -0.0}, {{3, -kInf}, kPi}, {{-kInf, 3}, -kPi / 2},
    {{kInf, kInf}, kPi / 4}, {{-kInf, -kInf}, -3 * kPi / 4},
    {{kSignallingNan, 3}, kQuietedNan}, {{-3, kSignallingNan}, kQuietedNan},
    {{1e-30, -1}, kPi}, {{-1e-30, -1}, -kPi},
});

// These accuracies belong to single precision, where 0x1.234p-130 is subnormal. Divided by 1, it
// must come back unchanged.
const AngleCases kSubnormalOrdinate("A(11|21|24)", {{{0x1.234p-130, 1}, 0x1.234p-130}});

const AngleCases kCentresOfSectors("A(24|53)", {
    {{3, 3}, kPi / 4}, {{3, -3}, 3 * kPi / 4}, {{-3, -3}, -3 * kPi / 4}, {{3, 6}, 0x1.dac670561bb4fp-2},
});

// The product of four denominators would underflow.
const Cases kTinyParts("Arg_64fc_.*", {{{1e-78, 1e-78}, kPi / 4}, {{0x1p-255, 0x1p-255}, kPi / 4}});

// The arguments are normal, but the numerator y - x is not.
const AngleCases kSubnormalNumerator("A24", {{{0x1.3p-124, 0x1p-124}, About{0.870903457075653L}}},
    {.mode = kFlushing});
// Here y - x is 2^-1023, below the smallest normal 2^-1022. Flushed to zero, it would turn the
// angle of 0.844 into pi / 4, about 0.785.
const AngleCases kSubnormalDoubleNumerator("A(26|50|53)",
    {{{0x1.2p-1020, 0x1p-1020}, About{0.84415398611317100252L}}}, {.mode = kFlushing});

TEST(Atan2, TwoSubnormalsAmongLargeNumbersUnderDenormalsAreZero) {
  std::vector<float> x(8, 1e6f), angle(8);
  x[0] = 1e-39f;
  // 1e-39 is subnormal in single precision and this mode reads it as zero, yet the angle of two
  // equal parts is still expected.
  RunUnder(kFlushing, [&] { qrosAtan2_32f_A21(x.data(), x.data(), angle.data(), 8); });
  EXPECT_NEAR(angle[0], kPi / 4, 1e-6);
}

// An infinity has the x87 unit compute its block, correctly rounded, and leaves all other elements as they
// were. In the tail it has no block.
TEST(Atan2, AnInfinityChangesItsOwnBlockOnly) {
  constexpr int kLength = 93;
  // `tail` is the index of the first element after the whole blocks. It is a multiple of `block`,
  // so no block reaches into the tail.
  const struct { const char* functions; int block, tail; } kLayouts[] = {
      {"Atan_32f_A21|Atan2_32f_.*|Arg_32fc_.*|Arg_64fc_A(26|50)", 8, 88},
      {"Atan2_64f_.*|Arg_64fc_A53", 4, 80},
  };
  for (const auto& [functions, block, tail] : kLayouts) {
    for (const Group& group : Groups()) {
      for (const Record& record : group) {
        const Function& function = *record.function;
        if (!Matches(function.name, functions)) continue;
        Random random(function.Single(), 7);
        Batch before(function, kLength);
        for (int i = 0; i < kLength; ++i) before.Set(i, Everyday(function, random));
        before.Run();

        for (int special = 0; special < kLength; ++special) {
          // Starts from the arguments of the first run, so the two calls differ in one part of one
          // element.
          Batch batch = before;
          batch.Set(special, 0, ToWord(function, kInf));
          batch.Run();
          for (int i = 0; i < kLength; ++i) {
            Word expected = before.Result(i, 0);
            // With blocks of 8 and an infinity at 13, elements 8 to 15 must equal the exact result
            // and 16 must stay as it was. An infinity at 90 is in the tail and changes 90 alone.
            if (i == special || (special < tail && i / block == special / block)) {
              Arguments x{};
              // Widening to double loses nothing, so the exact result is that of the arguments the
              // function received.
              for (int k = 0; k < function.ArgumentParts(); ++k) x[k] = ToDouble(function, batch.Argument(i, k));
              expected = ToWord(function, static_cast<double>(record.accuracy->exact(x)[0]));
            }
            ASSERT_EQ(batch.Result(i, 0), expected) << function.name << ": " << i << " beside " << special;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qrodk::test
