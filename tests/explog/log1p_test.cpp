/*
 * Compares the Log1p functions with MPFR on random arguments and pins their results at special
 * ones. The registration supplies the reference, samplers, status rule and error bounds, while the
 * case list gives fixed results that every matching variant must return. Both are constants at
 * namespace scope, so neither depends on the other.
 */
#include "support/cases.h"

namespace qrodk::test {
namespace {

const Register kLog1p({
    .operation = "Log1p",
    .exact = Mpfr(mpfr_log1p),
    .quick = {log1p},
    .hard = {[](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-60, 1))}; },
             [](Random& r) -> Arguments { return {r.Uniform(-0.15, 0.15)}; },
             [](Random& r) -> Arguments { return {r.Logarithmic(1, 0x1p60)}; },
             [](Random& r) -> Arguments { return {r.Near(r.OneOf({-1, 2, 0x1p55}))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Near(r.OneOf({0x1p-13, 0x1p-6, 0x1.24p-4})))}; }},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      // The pole comes first, as -1 gives -Inf and anything smaller gives a NaN. A NaN argument
      // fails both comparisons and expects qroStatusOk.
      if (x[0] == -1) return qroStatusSingularityWarning;
      return x[0] < -1 ? qroStatusDomainWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 0.501}, {"32f_A21", 0.501}, {"32f_A24", 0.501},
               {"64f_A26", 0.53}, {"64f_A50", 0.53}, {"64f_A53", 0.53}},
    .exceptions = {{"64f_.*", "2^-6 <= |x| < 0.0713",
                    [](const Trial& t) { return std::abs(t.x[0]) >= 0x1p-6 && std::abs(t.x[0]) < 0x1.24p-4; },
                    1.52}},
    .keepBoundWhenFlushing = ".*",
});

// For tiny x the term x^2/2 is lost, so 1e-30 and the least subnormal return unchanged.
const Cases kLog1pCases("Log1p_.*", {
    {0.0, 0.0},
    {-0.0, -0.0},
    {1e-30, 1e-30},
    {Bits{1}, Bits{1}},
    {1, 0.6931471805599453},
    {0x1p60, About{60 * std::numbers::ln2_v<long double>}},
    {kInf, kInf},
    {-1, -kInf, qroStatusSingularityWarning},
    {-2, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
    {kSignallingNan, kQuietedNan},
    {kDefaultNan, kDefaultNan},
});

}  // namespace
}  // namespace qrodk::test
