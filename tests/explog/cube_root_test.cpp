// Cbrt, InvCbrt and Pow2o3.
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// Every row of the tables, the ends of their intervals, and the subnormals.
Arguments OneToEight(Random& r) { return {r.Uniform(1, 8)}; }
Arguments IntervalEnd(Random& r) { return {r.Near(std::ldexp(r.Integer(32, 63), r.Integer(-8, -3)))}; }
Arguments Tiny(Random& r) { return {r.Logarithmic(r.Pick(0x1p-149, 0x1p-1074), r.Pick(0x1p-122, 0x1p-1018))}; }

constexpr CaseOptions kRaisesNothing = {.notSseFlags = kInvalid | kDivideByZero | kOverflow | kUnderflow};

const Cases kQuietNans("(Cbrt|InvCbrt|Pow2o3)_.*", {{kDefaultNan, kDefaultNan}});
const Cases kNansAreQuieted("(Cbrt|Pow2o3)_.*|InvCbrt_..f_A(24|26|50|53)", {{kSignallingNan, kQuietedNan}});
const Cases kNansAreKept("InvCbrt_32f_A(11|21)", {{kSignallingNan, kSignallingNan}});

// ---- Cbrt ----

const Register kCbrt({
    .operation = "Cbrt",
    .exact = Mpfr(mpfr_cbrt),
    .quick = {cbrt},
    .hard = {OneToEight, IntervalEnd, Tiny},
    .bounds = {{"32f_A11", 1320}, {"32f_A21", 2.4}, {"32f_A24", 0.92},
               {"64f_A26", 2.3}, {"64f_A50", 2.3}, {"64f_A53", 0.55}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kCbrtCases("Cbrt_.*", {{0.0, 0.0}, {-0.0, -0.0}, {kInf, kInf}, {-kInf, -kInf}}, kRaisesNothing);

const Cases kExactCubes("Cbrt_..f_A(21|24|53)", {{8, 2}, {-27, -3}, {1000, 10}, {0.125, 0.5}});

const Cases kCbrtSubnormal32("Cbrt_32f_.*", {{0x1p-149, 1.1190347e-15}, {-0x1p-149, -1.1190347e-15}});
const Cases kCbrtA11("Cbrt_32f_A11", {{8, 2.0001013}, {1000, 9.999853}, {0x1.fffffep127, 6.981877e12}});
const Cases kCbrtA21("Cbrt_32f_A21", {{0x1.fffffep127, 6.981464e12}});
const Cases kCbrtA24("Cbrt_32f_A24", {{0x1.fffffep127, 6.9814636e12}});

const Cases kCbrt64("Cbrt_64f_.*", {{1, 1}, {-8, -2}, {0x1p-1074, 0x1p-358}, {-0x1p-1074, -0x1p-358}});
const Cases kCbrtA50("Cbrt_64f_A(26|50)", {{27, 2.9999999999999996}, {0.001, 0.09999999999999999}});
const Cases kCbrtA53("Cbrt_64f_A53", {{0.001, 0.1}, {125.0 / 64, 1.25}});

const Cases kCbrt32Flushing("Cbrt_32f_.*", {{-0x1p-147, -0.0}}, {.mode = kFlushing});
const Cases kCbrt64Flushing("Cbrt_64f_.*", {{-0x1p-1074, -0x1p-358}}, {.mode = kFlushing});

// A zero gives its block of 8 the careful formula, but not the next block, nor its neighbours in the tail.
TEST(Neighbours, CbrtAndPow2o3BesideAZero) {
  const float src[18] = {0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 8};
  const float rough = 2.0001013f;
  float root[18], square[18];
  qrosCbrt_32f_A11(src, root, 18);
  qrosPow2o3_32f_A11(src, square, 18);
  for (const auto& [i, expected] : {std::pair{7, 2.0f}, {8, rough}, {17, rough}}) {
    EXPECT_EQ(root[i], expected) << i;
    EXPECT_EQ(square[i], expected * expected) << i;
  }
}

// ---- InvCbrt ----

const Register kInvCbrt({
    .operation = "InvCbrt",
    .exact = Mpfr([](mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t mode) {
      MPFR_DECL_INIT(root, 128);
      mpfr_cbrt(root, x, mode);
      return mpfr_ui_div(y, 1, root, mode);
    }),
    .quick = {[](double x) { return 1 / std::cbrt(x); }},
    .hard = {OneToEight, IntervalEnd, Tiny},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      return x[0] == 0 ? qroStatusSingularityWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 700}, {"32f_A21", 1.35}, {"32f_A24", 0.88},
               {"64f_A26", 0.57}, {"64f_A50", 0.57}, {"64f_A53", 0.57}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kInvCbrtCases("InvCbrt_.*", {{kInf, 0.0}, {-kInf, -0.0}}, kRaisesNothing);

const Cases kInvCbrtPole("InvCbrt_.*", {
    {0.0, kInf, qroStatusSingularityWarning},
    {-0.0, -kInf, qroStatusSingularityWarning},
}, {.sseFlags = kDivideByZero});

const Cases kPowersOfEight("InvCbrt_..f_A(21|24|26|50|53)", {{1, 1}, {-8, -0.5}, {64, 0.25}, {0.125, 2}});

const Cases kInvCbrtA11("InvCbrt_32f_A11", {
    {1, 0.99997866}, {8, 0.49998933}, {0x1p-149, 8.936083e14}, {0x1.fffffep127, 1.432399e-13},
});
const Cases kInvCbrt32("InvCbrt_32f_A(21|24)", {{0x1p-149, 8.9362734e14}, {0x1.fffffep127, 1.4323644e-13}});
const Cases kInvCbrt64("InvCbrt_64f_.*", {{1000, 0.1}, {0.001, 10}, {0x1p-1074, 0x1p358}});

const Cases kInvCbrt32Flushing("InvCbrt_32f_.*", {{-0x1p-147, About{-0x1p49}}}, {.mode = kFlushing});
const Cases kInvCbrt64Flushing("InvCbrt_64f_.*", {{-0x1p-1074, -0x1p358}}, {.mode = kFlushing});

// ---- Pow2o3 ----

const Register kPow2o3({
    .operation = "Pow2o3",
    .exact = Mpfr([](mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t mode) {
      MPFR_DECL_INIT(square, 2 * 53);
      mpfr_sqr(square, x, mode);
      return mpfr_cbrt(y, square, mode);
    }),
    .quick = {[](double x) { return std::cbrt(x * x); }},
    .hard = {OneToEight, IntervalEnd, Tiny},
    .bounds = {{"32f_A11", 2600}, {"32f_A21", 5.2}, {"32f_A24", 0.63},
               {"64f_A26", 6.4}, {"64f_A50", 0.56}, {"64f_A53", 0.56}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kPow2o3Cases("Pow2o3_.*", {{0.0, 0.0}, {kInf, kInf}, {-kInf, kInf}}, kRaisesNothing);

const Cases kPow2o3LosesMinusZero("Pow2o3_..f_A(11|21|24|26)", {{-0.0, 0.0}});
const Cases kPow2o3KeepsMinusZero("Pow2o3_64f_A(50|53)", {{-0.0, -0.0}, {-27, 9}, {1000, 100}});
const Cases kPow2o3Subnormal64("Pow2o3_64f_.*", {{-0x1p-1074, 0x1p-716}});

const Cases kPow2o3Flushing32("Pow2o3_32f_.*", {{0x1p-147, 0.0}}, {.mode = kFlushing});
const Cases kPow2o3Flushing64("Pow2o3_64f_.*", {{0x1p-1074, 0.0}}, {.mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
