#include "support/cases.h"

namespace qrodk::test {
namespace {

const Register kExp({
    .operation = "Exp",
    .exact = Mpfr(mpfr_exp),
    .hard = {[](Random& r) -> Arguments { return {r.Uniform(-750, 712)}; },
             [](Random& r) -> Arguments { return {r.Uniform(-710, -700)}; },
             [](Random& r) -> Arguments {
               return {r.Near(r.OneOf({709.782712893384, 709.78, -708.3964185322641, -745.1332191019412}))};
             }},
    .status = [](const Function&, const Arguments& x) -> qroStatus {
      if (x[0] > 1024 * std::numbers::ln2_v<long double>) return qroStatusOverflowWarning;
      return x[0] < -1022 * std::numbers::ln2_v<long double> ? qroStatusUnderflowWarning : qroStatusOk;
    },
    .bounds = {{"64f_A26", 3e7}, {"64f_A50", 3.7}, {"64f_A53", 0.8}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kExpCases("Exp_64f_.*", {
    {0.0, 1},
    {-0.0, 1},
    {kInf, kInf},
    {-kInf, 0.0},
    {Bits{0x40862E42FEFA39EF}, About{1.7976931348622732e308}},
    {Bits{0x40862E42FEFA39F0}, kInf, qroStatusOverflowWarning},
    {Bits{0xC086232BDD7ABCD2}, About{2.2250738585072625179e-308L}},
    {Bits{0xC086232BDD7ABCD3}, About{2.2250738585070095563e-308L}, qroStatusUnderflowWarning},
    {Bits{0xC0874910D52D3051}, 0x1p-1074, qroStatusUnderflowWarning},
    {Bits{0xC0874910D52D3052}, 0.0, qroStatusUnderflowWarning},
});

const Cases kNoOverflowAtTheTop("Exp_64f_A26", {{Bits{0x40862E42FEFA39EF}, Bits{0x7FEFFFFFFFFFFFFF}}},
    {.notSseFlags = kOverflow});

// The least normal results: s * (e^r - 1) is subnormal on the way.
const Cases kNoFlushInside("Exp_64f_A(26|50)", {{-708.39, About{2.239401498880467844479968e-308L}}},
    {.mode = kFlushing});

const Cases kNanIsMadeQuiet("Exp_64f_A(26|50)", {{kSignallingNan, kQuietedNan}});
const Cases kNanIsAllOnes("Exp_64f_A53", {{kSignallingNan, Bits{0xFFFFFFFFFFFFFFFF}}});

}  // namespace
}  // namespace qrodk::test
