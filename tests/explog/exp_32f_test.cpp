#include "support/cases.h"

namespace qrodk::test {
namespace {

const Register kExp({
    .operation = "Exp",
    .exact = Mpfr(mpfr_exp),
    .quick = {exp},
    .hard = {[](Random& r) -> Arguments { return {r.Uniform(-105, 90)}; },
             [](Random& r) -> Arguments { return {r.Near(r.OneOf({88.72284, 87.25, -87.33655, -103.27894}))}; }},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      if (!std::isfinite(x[0])) return qroStatusOk;
      if (x[0] > 128 * std::numbers::ln2) return qroStatusOverflowWarning;
      return x[0] < -126 * std::numbers::ln2 ? qroStatusUnderflowWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 2200}, {"32f_A21", 2}, {"32f_A24", 1}},
});

const Cases kExpCases("Exp_32f_.*", {
    {0.0, 1},
    {-0.0, 1},
    {kInf, kInf},
    {-kInf, 0.0},
    {Bits{0x42B17217}, About{3.4027985374e38}},
    {Bits{0x42B17218}, kInf, qroStatusOverflowWarning},
    {Bits{0xC2AEAC4F}, About{1.1754996739e-38}},
    {Bits{0xC2AEAC50}, About{1.1754907056e-38}, qroStatusUnderflowWarning},
    {Bits{0xC2CE8ED0}, 0x1p-149, qroStatusUnderflowWarning},
    {-200, 0.0, qroStatusUnderflowWarning},
});

const Cases kExpA11Cases("Exp_32f_A11", {
    {kSignallingNan, kSignallingNan},
    {Bits{0xC2CE8ED1}, 0x1p-149, qroStatusUnderflowWarning},
});

const Cases kTabledExpCases("Exp_32f_A(21|24)", {
    {kSignallingNan, kQuietedNan},
    {Bits{0xC2CE8ED1}, 0.0, qroStatusUnderflowWarning},
});

}  // namespace
}  // namespace qrodk::test
