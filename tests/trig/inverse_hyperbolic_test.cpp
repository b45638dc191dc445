/*
 * Checks the inverse hyperbolic functions against MPFR and pins their results at the edges of
 * their domains, at infinities, NaNs and subnormals. Some samplers run a formula backwards, so
 * that the logarithm inside the function meets an edge of its table. The tables then show where
 * variants disagree, mostly in which NaN they return. Two tests look at neighbouring elements: one
 * at the x87 flags raised when an ordinary value shares a pair with one below 1, the other at
 * which warning survives when an array holds both a pole and a value outside the domain.
 */
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Where a formula gives way to ln 2x.
double NearHugeBound(Random& r) {
  // The square of 2^64 is 2^128 and that of 2^512 is 2^1024, each just past the range of its
  // precision, so a formula that squares x would overflow from there on.
  return r.Near(r.single ? r.OneOf({1e19, 0x1p64}) : r.OneOf({1e154, 0x1p512}));
}

// An edge of a row of the logarithm tables.
double RowEdge(Random& r) {
  // m runs from 1 + 1/256 to 2 in steps of 1/256, and the factor repeats those edges at other
  // exponents.
  const double m = 1 + r.Integer(1, 256) / 256.0;
  return m * r.OneOf({1, 2, 4, 0x1p10, 0x1p30});
}

// The last sampler inverts asinh(x) = ln(x + sqrt(x^2 + 1)) so that the logarithm's argument lands
// on a row edge. For the edge 2, sinh(ln 2) = 0.75, and 0.75 + 1.25 gives 2 again. Acosh does the
// same with cosh(ln 2) = 1.25, and Atanh halves the logarithm: tanh(ln 2 / 2) = 1/3, where (1 + x)
// / (1 - x) = 2.
const Register kAsinh({
    .operation = "Asinh",
    .exact = Mpfr(mpfr_asinh),
    .quick = {asinh},
    .hard = {[](Random& r) -> Arguments { return {r.Uniform(-5, 5)}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-30, 0x1p40))}; },
             [](Random& r) -> Arguments { return {r.Near(r.OneOf({0x1p-27, 0x1p-9, 0.5625, 1, 1.2, 4}))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(NearHugeBound(r))}; },
             [](Random& r) -> Arguments { return {std::sinh(std::log(RowEdge(r)))}; }},
    .bounds = {{"32f_A11", 4400}, {"32f_A21", 3.6}, {"32f_A24", 0.97},
               {"64f_A26", 2.4}, {"64f_A50", 2.4}, {"64f_A53", 0.9}},
    .keepBoundWhenFlushing = ".*",
});

const Register kAcosh({
    .operation = "Acosh",
    .exact = Mpfr(mpfr_acosh),
    .quick = {[](double x) { return x < 1 ? NAN : acosh(x); }},
    .hard = {[](Random& r) -> Arguments { return {r.Uniform(1, 5)}; },
             [](Random& r) -> Arguments { return {1 + r.Logarithmic(r.Pick(0x1p-23, 0x1p-52), 0x1p40)}; },
             [](Random& r) -> Arguments { return {r.Near(r.OneOf({1, 1 + 0x1p-11, 1.13001, 1.5, 4}))}; },
             [](Random& r) -> Arguments { return {NearHugeBound(r)}; },
             [](Random& r) -> Arguments { return {std::cosh(std::log(RowEdge(r)))}; }},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      // Comparisons with a NaN are false, so a NaN argument expects qroStatusOk.
      return x[0] < 1 ? qroStatusDomainWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 2200}, {"32f_A21", 3.5}, {"32f_A24", 0.95},
               {"64f_A26", 3.7}, {"64f_A50", 3.7}, {"64f_A53", 0.8}},
    .keepBoundWhenFlushing = ".*",
});

const Register kAtanh({
    .operation = "Atanh",
    .exact = Mpfr(mpfr_atanh),
    .quick = {[](double x) { return std::abs(x) > 1 ? NAN : atanh(x); }},
    .hard = {[](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-30, 1))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Near(1))}; },
             [](Random& r) -> Arguments { return {r.Near(r.OneOf({0x1p-8, 0.5, 0.6, 0.75}))}; },
             [](Random& r) -> Arguments { return {std::tanh(std::log(RowEdge(r)) / 2)}; }},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      // The poles at 1 and -1 have their own status, so they are told apart before the domain is
      // checked.
      if (std::abs(x[0]) == 1) return qroStatusSingularityWarning;
      return std::abs(x[0]) > 1 ? qroStatusDomainWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 3500}, {"32f_A21", 3.1}, {"32f_A24", 0.94},
               {"64f_A26", 4.7}, {"64f_A50", 4.7}, {"64f_A53", 0.7}},
    .keepBoundWhenFlushing = ".*",
});

constexpr double kLargestFloat = std::numeric_limits<float>::max();
constexpr double kLargestDouble = std::numeric_limits<double>::max();

// ---- Asinh ----

const Cases kAsinhCases("Asinh_..f_.*", {
    {0.0, 0.0}, {-0.0, -0.0}, {kInf, kInf}, {-kInf, -kInf}, {-0x1p-149, -0x1p-149},
    {-1, About{-0.881373587019543025233L}},
    {-0x1.fffffep63, About{-45.0545666767917985604L}},
    {kLargestFloat, About{89.4159862326282983631L}},
});

const Cases kAsinh32fCases("Asinh_32f_.*", {
    {kSignallingNan, kSignallingNan},
    {Bits{0xFF800001}, Bits{0xFF800001}},
});

const Cases kAsinh64fCases("Asinh_64f_.*", {
    {-0x1p-1074, -0x1p-1074},
    {1e154, About{355.291251501642980685L}},
    {-kLargestDouble, About{-710.475860073943942042L}},
    {Bits{0xFFF0000000000001}, Bits{0xFFF8000000000001}},
});

// With flushing on, A11 and A21 turn a subnormal argument into a zero of the same sign, while A24
// below still returns it unchanged.
const Cases kFlushedSubnormal("Asinh_32f_A(11|21)", {{-0x1p-140, -0.0}}, {.mode = kFlushing});
const Cases kKeptSubnormal32f("Asinh_32f_A24", {{-0x1p-140, -0x1p-140}}, {.mode = kFlushing});
const Cases kKeptSubnormal64f("Asinh_64f_A53", {{-0x1p-1060, -0x1p-1060}}, {.mode = kFlushing});

// ---- Acosh ----

const Cases kAcoshCases("Acosh_..f_.*", {
    {1, 0.0}, {kInf, kInf},
    {1 + 0x1p-23, About{0.000488281245149361720649L}},
    {0x1p64, About{45.0545667363964451121L}},
    {kLargestFloat, About{89.4159862326282983631L}},
});

// Builds the same rows for each variant, which differ only in the NaN they return. The list starts
// with the largest float below 1 and includes both zeros, since they too lie outside the domain.
std::vector<Case> BelowOne(Value nan) {
  std::vector<Case> cases;
  for (const double x : {1 - 0x1p-24, 0x1p-149, 0.0, -0.0, -2.0, -kInf})
    cases.push_back({x, nan, qroStatusDomainWarning});
  return cases;
}

const Cases kAcoshDomain("Acosh_(32f_A(11|21)|64f_A(26|50))", BelowOne(kDefaultNan), {.sseFlags = kInvalid});
const Cases kAcoshA24Domain("Acosh_32f_A24", BelowOne(Bits{0x7FFFFFFF}), {.sseFlags = kInvalid});
const Cases kAcoshA53Domain("Acosh_64f_A53", BelowOne(Bits{0x7FFFFFFFFFFFFFFF}), {.sseFlags = kInvalid});

const Cases kAcosh32fNan("Acosh_32f_.*", {{kSignallingNan, kSignallingNan}});
const Cases kAcoshNegativeNan("Acosh_32f_A(11|21)", {{Bits{0xFF800001}, Bits{0xFFC00001}}});
const Cases kAcoshA24NegativeNan("Acosh_32f_A24", {{Bits{0xFF800001}, Bits{0xFF800001}}});
const Cases kAcoshA50NegativeNan("Acosh_64f_A(26|50)", {{Bits{0xFFF0000000000001}, Bits{0xFFF8000000000001}}});
// The result is the same all-ones NaN that A53 gives for numbers below 1, so only the status tells
// the two kinds of argument apart.
const Cases kAcoshA53NegativeNan("Acosh_64f_A53", {{Bits{0xFFF0000000000001}, Bits{0x7FFFFFFFFFFFFFFF}}});

const Cases kAcosh64fCases("Acosh_64f_.*", {
    {kSignallingNan, kQuietedNan},
    {0x1p512, About{355.584503627251943731L}},
    {kLargestDouble, About{710.475860073943942042L}},
});

// ---- Flags of Asinh and Acosh ----

const Cases kQuietedByX87("Asinh_64f_.*|Acosh_64f_A53", {{kSignallingNan, kQuietedNan}}, {.x87Flags = kInvalid});

// Below 1, the per-element path never loads x into the x87 unit, so an ordinary partner must not either: a
// signalling NaN would raise its invalid flag, a subnormal its denormal flag, and a caller may unmask both.
TEST(Acosh, PartnerOfAnElementBelowOneKeepsItOffTheX87Unit) {
  constexpr double kAcoshOf3p25 = 0x1.d8e51e95ce10fp0;
  const struct {
    Word x;
    qroStatus status;
  } kBelowOne[] = {
      {0xFFF0000000000001, qroStatusOk},  // a negative signalling NaN
      {0x0000000000000001, qroStatusDomainWarning},
  };
  for (const auto& row : kBelowOne) {
    // The pair is tried in both orders, so neither position can escape the check.
    for (const int at : {0, 1}) {
      SCOPED_TRACE(testing::Message() << std::hex << row.x << " at " << at);
      double x[2], y[2];
      x[at] = std::bit_cast<double>(row.x);
      x[1 - at] = 3.25;
      qroStatus status = qroStatusOk;
      const Aftermath after = RunUnder(kDefaultMode, [&] { status = qrosAcosh_64f_A53(x, y, 2); });
      EXPECT_EQ(after.X87Flags() & (kInvalid | kDenormalOperand), 0U);
      // Both kinds of element give the same NaN, and only the subnormal one, a number below 1,
      // causes the domain warning.
      EXPECT_EQ(std::bit_cast<Word>(y[at]), 0x7FFFFFFFFFFFFFFFU);
      EXPECT_EQ(y[1 - at], kAcoshOf3p25);
      EXPECT_EQ(status, row.status);
    }
  }
}

// At 2^60 the 1 under the square root no longer matters, so both functions come to ln(2 * 2^60) =
// 61 * ln 2.
const Cases kUnusedFormRaisesNothing("A(sin|cos)h_..f_.*",
    {{0x1p60, About{61 * std::numbers::ln2_v<long double>}}}, {.notSseFlags = kInvalid | kOverflow});

// ---- Atanh ----

const Cases kAtanhCases("Atanh_..f_.*", {
    {0.0, 0.0}, {-0.0, -0.0}, {-0x1p-149, -0x1p-149},
    {-0.5, About{-0.549306144334054845698L}},
    {1 - 0x1p-24, About{8.66433974209815495182L}},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

const Cases kAtanhPoles("Atanh_..f_.*", {
    {1, kInf, qroStatusSingularityWarning},
    {-1, -kInf, qroStatusSingularityWarning},
}, {.sseFlags = kDivideByZero});

const Cases kAtanhDomain("Atanh_(32f_.*|64f_A(26|50))", {
    {1 + 0x1p-23, kDefaultNan, qroStatusDomainWarning},
    {kInf, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
    {kSignallingNan, kSignallingNan},
});

// Just above 1, A53 returns a different NaN from A26 and A50, so the shared row accepts any NaN
// and checks the status.
const Cases kAtanh64fCases("Atanh_64f_.*", {
    {0x1p-1074, 0x1p-1074},
    {1 - 0x1p-53, About{18.7149738751185233265L}},
    {1 + 0x1p-52, kAnyNan, qroStatusDomainWarning},
});

// A53 sets every bit below the sign, and the rows for infinity and -2 show that the sign follows
// the argument.
const Cases kAtanhA53Domain("Atanh_64f_A53", {
    {kInf, Bits{0x7FFFFFFFFFFFFFFF}, qroStatusDomainWarning},
    {-2, Bits{0xFFFFFFFFFFFFFFFF}, qroStatusDomainWarning},
    {kSignallingNan, Bits{0x7FFFFFFFFFFFFFFF}},
    {kDefaultNan, Bits{0xFFFFFFFFFFFFFFFF}},
});

// The status of `len` elements with a pole first and one outside the domain last.
qroStatus PoleThenOutside(const Function& function, int len) {
  Batch batch(function, len);
  // Only the first and last elements cause a warning; 0.5 fills the space between, so `len` alone
  // decides whether the two share a block.
  for (int i = 0; i < len; ++i) batch.Set(i, {i == 0 ? -1 : i == len - 1 ? 2 : 0.5});
  return batch.Run();
}

TEST(Atanh, PolePrevailsOnlyWithinOneBlock) {
  for (const Function& function : kFunctions) {
    if (function.Operation() != "Atanh" || function.Complex()) continue;
    SCOPED_TRACE(function.name);
    const int block = function.Single() ? 8 : 4;
    // A53 is expected to report in element order, so the value outside the domain, coming last,
    // decides the status even within one block.
    const bool inElementOrder = function.Accuracy() == 53;
    EXPECT_EQ(PoleThenOutside(function, block),
              inElementOrder ? qroStatusDomainWarning : qroStatusSingularityWarning);
    // One element short of a block, the later domain warning wins for every variant.
    EXPECT_EQ(PoleThenOutside(function, block - 1), qroStatusDomainWarning);
    // With two blocks the pole sits in the first and the value outside the domain in the second,
    // and the later block's warning replaces the earlier one.
    EXPECT_EQ(PoleThenOutside(function, 2 * block), qroStatusDomainWarning);
  }
}

}  // namespace
}  // namespace qrodk::test
