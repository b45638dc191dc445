/*
 * Tests the complex exponential against MPC, with samplers aimed at difficult arguments and fixed
 * cases for signed zeros, infinities, NaNs, flags and both ends of the range. The two parts share
 * the factor e^x and differ in cos y and sin y, so several cases have one part overflow or vanish
 * while the other stays ordinary.
 */
#include "support/cases.h"

namespace qrodk::test {
namespace {

using std::numbers::pi;

// From results that vanish to results that overflow.
double AnyRealPart(Random& r) { return r.Uniform(-1.05, 1.05) * r.Pick(104, 745); }

const Register kComplexExp({
    .operation = "Exp",
    .exact = Mpc(mpc_exp),
    .wide = [](Random& r) -> Arguments { return {AnyRealPart(r), r.Anything()}; },
    .hard = {[](Random& r) -> Arguments { return {AnyRealPart(r), r.Uniform(-1.1, 1.1) * r.Pick(10000, 512)}; },
             // One part of the result is tiny beside the other.
             [](Random& r) -> Arguments {
               // Near a multiple of pi/2 the sine or the cosine is almost zero: with y = pi/2
               // rounded to double, cos y is about 6e-17.
               return {r.Uniform(-20, 20), r.EitherSign(r.Integer(1, r.OneOf({330, 6400})) * (pi / 2))};
             },
             [](Random& r) -> Arguments {
               return {r.EitherSign(r.Logarithmic(0x1p-60, 4)), r.EitherSign(r.Logarithmic(0x1p-60, 4))};
             },
             // The imaginary part is about as small as normal numbers get.
             [](Random& r) -> Arguments {
               return {r.Uniform(-20, 20), r.EitherSign(r.Near(r.Pick(0x1p-126, 0x1p-1022)))};
             },
             // A tiny y keeps the imaginary part finite where e^x is not.
             [](Random& r) -> Arguments {
               // As 2.1 * 709 is 1489, this sampler also enters the range x >= 1024 that the
               // exception covers.
               return {r.Uniform(1, 2.1) * r.Pick(88, 709), r.Logarithmic(1, 0x1p60) * r.Pick(0x1p-149, 0x1p-1074)};
             }},
    .bounds = {{"32fc_A11", 4}, {"32fc_A21", 4}, {"32fc_A24", 0.51},
               {"64fc_A26", 1}, {"64fc_A50", 1}, {"64fc_A53", 1}},
    .exceptions = {{"64fc_.*", "x >= 1024, where the 64 bits of ln 2 fall short",
                    [](const Trial& trial) { return trial.x[0] >= 1024; }, 1.3}},
});

// In the last row, e^-80 * -1e-300 is below the least double and leaves only -0, so underflow is
// not among the excluded flags.
const Cases kZeros("Exp_..fc_.*", {
    {{0.0, 0.0}, {1, 0.0}},
    {{0.0, -0.0}, {1, -0.0}},
    {{-0.0, -0.0}, {1, -0.0}},
    {{-1e-20, -0.0}, {1, -0.0}},
    {{1, -0.0}, {About{std::numbers::e_v<long double>}, -0.0}},
    {{-80, -1e-300}, {About{1.80485138784541517231e-35L}, -0.0}},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

// An infinite x with a finite nonzero y takes its signs from cos y and sin y: at y = 2 only the
// cosine is negative, at y = 4 both are.
const Cases kSpecialValues("Exp_..fc_.*", {
    {{kInf, -0.0}, {kInf, -0.0}},
    {{-kInf, 0.0}, {0.0, 0.0}},
    {{kInf, 2}, {-kInf, kInf}},
    {{-kInf, 4}, {-0.0, -0.0}},
    {{-kInf, -kInf}, {0.0, -0.0}},
    {{-kInf, -NAN}, {0.0, 0.0}},
    {{kInf, kInf}, {kInf, kDefaultNan}},
    {{kInf, kSignallingNan}, {kInf, kQuietedNan}},
    {{1, kInf}, {kDefaultNan, kDefaultNan}},
    {{0.0, kSignallingNan}, {kQuietedNan, kQuietedNan}},
    {{kSignallingNan, -0.0}, {kQuietedNan, -0.0}},
    {{kSignallingNan, 1}, {kQuietedNan, kQuietedNan}},
    {{kSignallingNan, kInf}, {kQuietedNan, kQuietedNan}},
    {{2048, -2}, {-kInf, -kInf}},
    {{-2048, -1}, {0.0, -0.0}},
});

const Cases kOverflow32("Exp_32fc_.*", {
    {{89, 0.0}, {kInf, 0.0}},
    {{100, 0.0}, {kInf, 0.0}},
}, {.sseFlags = kOverflow});

// e^-100 is about 26.5 times the least float subnormal and rounds to 27 of them.
const Cases kUnderflow32("Exp_32fc_.*", {
    {{-100, 0.0}, {27 * 0x1p-149, 0.0}},
    {{-110, 1}, {0.0, 0.0}},
}, {.sseFlags = kUnderflow});

const Cases kA24Cases("Exp_32fc_A24", {
    {{1, -0.0}, {2.7182817459106445, -0.0}},
    {{88, 0.5}, {1.4494472123443043e38, 7.9183657836991525e37}},
});

// e times the least subnormal rounds to 3 of them. At x = 710, cos 0.5 = 0.88 leaves the real part
// too large, while sin 0.5 = 0.48 brings the imaginary part back into range.
const Cases k64Cases("Exp_64fc_.*", {
    {{1, -0.0}, {2.718281828459045, -0.0}},
    {{511, 1}, {4.540640030190062e221, 7.0716278578952714e221}},
    {{1, 0x1p-1074}, {2.718281828459045, 3 * 0x1p-1074}},
    {{-500, 1e-300}, {7.124576406741286e-218, 0.0}},
    {{2048, -0x1p-1074}, {kInf, -kInf}},
    {{710, 0.5}, {kInf, About{1.0710341440060488465e308L}}},  // e^710 itself is beyond the range of a double
});

constexpr std::string_view kInDouble = "Exp_(32fc_A24|64fc_.*)";
const Cases kQuietNanIsInvalid(kInDouble, {{{kQuietedNan, 0.0}, {kQuietedNan, 0.0}}}, {.sseFlags = kInvalid});
const Cases kInfinityIsNot(kInDouble, {{{-kInf, 1}, {0.0, 0.0}}}, {.notSseFlags = kInvalid | kOverflow});

// Rounded down, the reduction would take the quadrant below zero.
const Cases kRoundedDown("Exp_..fc_.*", {{{0.0, -0x1p-33}, {1, -0x1p-33}}}, {.mode = kRoundingDown});
// The part is a normal number, but its lowest bits lie near 2^-1066, so an intermediate value
// holding only those would be flushed to zero.
const Cases kTinyPartWhenFlushing("Exp_64fc_.*", {{{0.0, 0x1.23456789abcdep-1015}, {1, 0x1.23456789abcdep-1015}}},
                                  {.mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
