// Hypot, and Abs of complex numbers.
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// A point at that distance from the origin, whose legs are from 0 to 30 binades apart.
Arguments AtDistance(Random& r, double distance) {
  const double angle = r.Integer(0, 1) ? r.Uniform(0, 1.6) : r.Logarithmic(0x1p-30, 1);
  return {r.EitherSign(distance * std::cos(angle)), r.EitherSign(distance * std::sin(angle))};
}

Arguments NearOne(Random& r) { return AtDistance(r, r.Uniform(1, 4)); }
Arguments SumNearUnderflow(Random& r) { return AtDistance(r, r.Logarithmic(0.5, 16) * r.Pick(0x1p-63, 0x1p-511)); }
Arguments SumNearOverflow(Random& r) { return AtDistance(r, r.Near(r.Pick(0x1p64, 0x1p512))); }
Arguments ResultNearUnderflow(Random& r) {
  return AtDistance(r, r.Logarithmic(0x1p-24, 0x1p20) * r.Pick(0x1p-126, 0x1p-1022));
}
Arguments ResultNearOverflow(Random& r) {
  return AtDistance(r, std::min(r.Near(2), 2 - 0x1p-52) * r.Pick(0x1p127, 0x1p1023));
}

// The squares' low parts are subnormal, and have lost bits.
bool SumIsBarelyNormal(const Trial& trial) {
  const long double least = trial.function.Single() ? 0x1p-63L : 0x1p-511L;
  return trial.exact[0] > 0.999L * least && trial.exact[0] < 2 * least;
}

Accuracy OfHypot(std::string_view operation, std::vector<Bound> bounds) {
  return {
      .operation = operation,
      .exact = Mpfr(mpfr_hypot),
      .hard = {NearOne, SumNearUnderflow, SumNearOverflow, ResultNearUnderflow, ResultNearOverflow},
      .bounds = std::move(bounds),
      .exceptions = {{".*", "the sum of squares is barely normal", SumIsBarelyNormal, 1.5}},
      .keepBoundWhenFlushing = ".*",
  };
}

const Register kHypot(OfHypot("Hypot", {{"32f_A11", 0.8}, {"32f_A21", 0.8}, {"32f_A24", 0.8},
                                        {"64f_A26", 1}, {"64f_A50", 1}, {"64f_A53", 1}}));
const Register kMagnitude(OfHypot("Abs", {{"32fc_A11", 0.8}, {"32fc_A21", 0.8}, {"32fc_A24", 0.8},
                                          {"64fc_A26", 1}, {"64fc_A50", 1}, {"64fc_A53", 1}}));

const Cases kOrdinaryCases("Hypot_.*|Abs_..fc_.*", {
    {{3, 4}, 5}, {{-3, -4}, 5}, {{1, 1}, std::numbers::sqrt2}, {{1e-30, 1}, 1},
    {{-0.0, -0.0}, 0.0}, {{0.0, -0x1p-140}, 0x1p-140}, {{-2, 0.0}, 2},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

const Cases kNotFiniteCases("Hypot_.*|Abs_..fc_.*", {
    {{-kInf, kSignallingNan}, kInf}, {{kDefaultNan, -kInf}, kInf}, {{1, -kInf}, kInf},
    {{kSignallingNan, 1}, kQuietedNan}, {{1, kSignallingNan}, kQuietedNan}, {{0.0, kSignallingNan}, kQuietedNan},
});

const Cases kSecondNanWins("Hypot_.*", {{{kDefaultNan, kSignallingNan}, kQuietedNan}});
const Cases kRealNanWins("Abs_..fc_.*", {{{kSignallingNan, kDefaultNan}, kQuietedNan}});

const Cases kSingleCases("(Hypot_32f|Abs_32fc)_.*", {
    {{kDefaultNan, 1}, Bits{0x7FC00000}},
    {{1e-30, 1e-30}, 1.4142136e-30},
    {{1e20, 1e20}, 1.4142136e20},
    {{3e38, 3e38}, kInf},
});

const Cases kDoubleCases("(Hypot_64f|Abs_64fc)_.*", {
    {{kDefaultNan, 1}, kDefaultNan},
    {{1e308, 1e308}, 1.4142135623730951e308},
    {{0x1.fffffffffffffp1023, 0x1.fffffffffffffp1023}, kInf},
    {{0x1p-1074, 0x1p-1074}, 0x1p-1074},
    // With a high estimate, the head of this root is beyond the largest double.
    {{0x1.f8p1023, 0x1.68p1021}, About{std::sqrt(504.0L * 504 + 90 * 90) * 0x1p1015L}},
});

// The square of the shorter leg's part is subnormal, and must not be read as zero.
const Cases kNoFlushInside("(Hypot_64f|Abs_64fc)_.*", {{{1e154, 1}, About{1e154}}, {{1, 1e154}, About{1e154}}},
    {.mode = kFlushing});

TEST(Overlap, AbsOfComplexNumbersMayOverwriteThem) {
  constexpr int kCount = 27;
  std::vector<qro64fc> z;
  for (int i = 0; i < kCount; ++i) z.push_back({3.0 * i, 4.0 * i});  // the first block fails the gate
  ASSERT_EQ(qrosAbs_64fc_A53(z.data(), &z[0].re, kCount), qroStatusOk);
  for (int i = 0; i < kCount; ++i) EXPECT_DOUBLE_EQ(i % 2 == 0 ? z[i / 2].re : z[i / 2].im, 5.0 * i) << i;
}

}  // namespace
}  // namespace qrodk::test
