/*
 * Registers the arctangent for comparison with MPFR under an error bound for each variant, then
 * pins its results at zeros, infinities, NaNs, subnormals and 1, with a name pattern choosing the
 * variants that each table applies to.
 */
#include "support/cases.h"

namespace qrodk::test {
namespace {

constexpr double kPi = std::numbers::pi;

Arguments AtSectorBorder(Random& r) { return {r.Near(r.OneOf({0.4375, 0.6875, 0.72, 1, 1.1875, 2.29, 2.4375}))}; }

const Register kAtan({
    .operation = "Atan",
    .exact = Mpfr(mpfr_atan),
    .quick = {atan},
    .hard = {[](Random& r) -> Arguments { return {r.Uniform(-3, 3)}; }, AtSectorBorder},
    .bounds = {{"32f_A11", 4000}, {"32f_A21", 4.5}, {"32f_A24", 0.96},
               {"64f_A26", 9.7e6}, {"64f_A50", 0.9}, {"64f_A53", 0.9}},
});

const Cases kAtanCases("Atan_(32|64)f_.*", {
    {0.0, 0.0},
    {-0.0, -0.0},
    {kInf, kPi / 2},
    {-kInf, -kPi / 2},
    {-0x1.8p126, -kPi / 2},
    {kSignallingNan, kQuietedNan},
    {kDefaultNan, kDefaultNan},
});

// As a float, the argument 0x1p-126 is 0x00800000, so the expected 0x007FFEF2 lies 270 steps below
// it, among the subnormals and well within the bound of 4000.
const Cases kAtanA11Cases("Atan_32f_A11", {{0x1p-149, 0x1p-149}, {0x1p-126, Bits{0x007FFEF2}}});
const Cases kAtanKeepsSubnormalFloats("Atan_32f_A(21|24)", {{-0x1.234p-130, -0x1.234p-130}});
const Cases kAtanDoubleCases("Atan_64f_.*", {{-0x1.234p-1030, -0x1.234p-1030}, {0x1p53, kPi / 2}});
const Cases kAtanOfOne("Atan_(32f_A24|64f_.*)", {{1, kPi / 4}});

const Cases kAtanOfZeroRaisesNothing("Atan_(32|64)f_.*", {{0.0, 0.0}}, {.notSseFlags = kInvalid | kDivideByZero});

}  // namespace
}  // namespace qrodk::test
