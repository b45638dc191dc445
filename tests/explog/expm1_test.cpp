#include "support/cases.h"

namespace qrodk::test {
namespace {

const Register kExpm1({
    .operation = "Expm1",
    .exact = Mpfr(mpfr_expm1),
    .quick = {expm1},
    .hard = {[](Random& r) -> Arguments { return {r.Uniform(-1, 1) * r.Pick(90, 712)}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-60, 1))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Uniform(0.25, 0.75))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Uniform(35, 42))}; },
             [](Random& r) -> Arguments {
               return {r.EitherSign(r.Near(r.OneOf({0x1p-8, 0.3, 86.64337, 88.72284, 709.782712893384})))};
             }},
    .status = [](const Function& function, const Arguments& x) -> qroStatus {
      const long double limit = (function.Single() ? 128 : 1024) * std::numbers::ln2_v<long double>;
      return std::isfinite(x[0]) && x[0] > limit ? qroStatusOverflowWarning : qroStatusOk;
    },
    .bounds = {{"32f_A11", 0.501}, {"32f_A21", 0.501}, {"32f_A24", 0.501},
               {"64f_A26", 2.05}, {"64f_A50", 2.05},
               {"64f_A53", 1.05, PartwiseError, "Just above 2^53, taking 1 away is a tie that can round twice"}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kExpm1Cases("Expm1_.*", {
    {0.0, 0.0}, {-0.0, -0.0}, {kInf, kInf}, {-kInf, -1}, {kDefaultNan, kDefaultNan},
}, {.notSseFlags = kAllFlags});

const Cases kNanIsMadeQuiet("Expm1_.*", {{kSignallingNan, kQuietedNan}});
const Cases kTiny("Expm1_.*", {{1e-20, 1e-20}, {Bits{1}, Bits{1}}}, {.sseFlags = kUnderflow | kInexact});
const Cases kSaturated("Expm1_.*", {{-1000, -1}}, {.sseFlags = kInexact, .notSseFlags = kUnderflow});
const Cases kHuge("Expm1_.*", {{1e30, kInf, qroStatusOverflowWarning}}, {.sseFlags = kOverflow});

const Cases kSingleCases("Expm1_32f_.*", {
    {1, 1.7182819},
    {-1, -0.63212055},
    {Bits{0x42B17217}, 3.4027985e38},
    {Bits{0x42B17218}, kInf, qroStatusOverflowWarning},
});

const Cases kDoubleCases("Expm1_64f_.*", {
    {-1, -0.6321205588285577},
    {0.32760637356431432, About{0.387642651942311432667L}},  // shows any slip in the smallest terms
    {709.6, 1.4974914744969295e308},  // 2^k is not a double
    {-709.6, -1},
    {709.782712893384, 1.7976931348622732e308},
    {709.7827128933841, kInf, qroStatusOverflowWarning},
});

const Cases kPlainSum("Expm1_64f_A(26|50)", {{1, 1.7182818284590451}}, {.placement = kAlone | kInBlock});
const Cases kCompensatedSum("Expm1_64f_A53", {{1, 1.7182818284590453}});

// The reduction's products must round as written.
const Cases kRoundedDown("Expm1_64f_A(26|50)", {{0x1.a9564bd0173b8p6, Bits{0x49853A7DA9B4F6EC}}}, {.mode = kRoundingDown});

}  // namespace
}  // namespace qrodk::test
