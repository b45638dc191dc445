/*
 * Checks single-precision division and reciprocal against MPFR, then fixes special values,
 * warnings and flags. The samplers put divisors where a reciprocal is close to leaving the normal
 * range. The later tables change the caller's mode and the element's place in the array, because
 * both can decide whether a divisor counts as zero.
 */
#include "support/cases.h"

namespace qrodk::test {
namespace {

// Both ends of the gate.
double EdgeDivisor(Random& r) { return r.EitherSign(r.Near(r.OneOf({0x1p-126, 0x1.fep125, 0x1p126}))); }

const Register kDiv({
    .operation = "Div",
    .exact = Mpfr(mpfr_div),
    .hard = {[](Random& r) -> Arguments {
      return {r.Uniform(1, 4), EdgeDivisor(r)};
    }},
    .bounds = {{"32f_A11", 6200}, {"32f_A21", 4.5}, {"32f_A24", 0.5}},
});

const Register kInv({
    .operation = "Inv",
    .exact = Mpfr([](mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t mode) { return mpfr_ui_div(y, 1, x, mode); }),
    .quick = {[](double x) { return 1 / x; }},
    .hard = {[](Random& r) -> Arguments { return {EdgeDivisor(r)}; }},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      // True for -0 as well. A subnormal divisor does not warn here, although its reciprocal may
      // be infinite.
      return x[0] == 0 ? qroStatusSingularityWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 6200}, {"32f_A21", 3.5}, {"32f_A24", 0.5}},
});

// The warning is about a zero divisor and not an infinite result: 1 / 2^-149 overflows without
// one, while 0 / -0 has one. A NaN over zero does not warn.
const Cases kDivCases("Div_32f_.*", {
    {{3, 0.0}, kInf, qroStatusSingularityWarning}, {{3, -0.0}, -kInf, qroStatusSingularityWarning},
    {{0.0, -0.0}, kDefaultNan, qroStatusSingularityWarning},
    {{-kInf, 0.0}, -kInf, qroStatusSingularityWarning}, {{kSignallingNan, 0.0}, kQuietedNan},
    {{1, kSignallingNan}, kQuietedNan}, {{kSignallingNan, 3}, kQuietedNan}, {{kInf, kInf}, kDefaultNan},
    {{-1, kInf}, -0.0}, {{3e38, 0.5}, kInf}, {{1, 0x1p126}, 0x1p-126}, {{1, 0x1p-149}, kInf},
    {{0x1p-149, 0x1p-149}, 1},
    {{Bits{0x7E7FFFFF}, Bits{0x7E7FFFFF}}, 1},  // some processors flush the estimate of this divisor
});

// The last divisor is 2^126 * (1 - 2^-24). Its reciprocal lies just over half an ulp above 2^-126,
// so it rounds up to 0x1.000002p-126.
const Cases kInvCases("Inv_32f_.*", {
    {0.0, kInf, qroStatusSingularityWarning},
    {-0.0, -kInf, qroStatusSingularityWarning},
    {-kInf, -0.0},
    {kSignallingNan, kQuietedNan},
    {-0x1p126, -0x1p-126},
    {Bits{0x7E7FFFFF}, 0x1.000002p-126},  // the exact quotient, not a flushed estimate
});

const Cases kExactPathRaisesX87Flags("Div_32f_A(11|21)", {{{3, 0.0}, kInf, qroStatusSingularityWarning}},
    {.sseFlags = kDivideByZero, .x87Flags = kDivideByZero});

// A subnormal divisor under denormals-are-zero.
const Cases kExactPathSeesSubnormals(
    "Div_32f_A(11|21)", {{{0x1p-100, 0x1p-140}, 0x1p40}}, {.mode = kFlushing});
// Denormals-are-zero makes 2^-140 a zero divisor. The quotient is infinite in a block and in the
// tail, but the status differs, so the same data can warn or not by its position.
const Cases kBlockWarns("Div_32f_A24", {{{1, 0x1p-140}, kInf, qroStatusSingularityWarning}},
    {.placement = kInBlock, .mode = kFlushing});
const Cases kTailDoesNotWarn(
    "Div_32f_A24", {{{1, 0x1p-140}, kInf}}, {.placement = kAlone, .mode = kFlushing});
const Cases kInvBlockWarns("Inv_32f_A24", {{0x1p-140, kInf, qroStatusSingularityWarning}},
    {.placement = kInBlock, .mode = kFlushing});
const Cases kInvTailDoesNotWarn("Inv_32f_A24", {{0x1p-140, kInf}}, {.placement = kAlone, .mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
