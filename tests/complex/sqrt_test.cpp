/*
 * Checks the complex square root against MPC's mpc_sqrt on pairs drawn across the exponent range,
 * and against tables of fixed arguments. For numbers, the root wanted has a real part that is
 * never negative, not even -0.0, and an imaginary part with the sign of the argument's. The tables
 * are split by variant where exactness or NaN handling differs, and by the flags or mode they
 * need.
 */
#include "support/cases.h"

namespace qrodk::test {
namespace {

// Two parts, in either order, of which the smaller is less than 2^gap below the larger.
Arguments PairBelow(Random& r, double larger, int gap) {
  const double smaller = r.EitherSign(larger * r.Logarithmic(std::ldexp(1, -gap), 1));
  return r.Integer(0, 1) == 0 ? Arguments{larger, smaller} : Arguments{smaller, larger};
}

const Register kComplexSqrt({
    .operation = "Sqrt",
    .exact = Mpc(mpc_sqrt),
    .hard = {[](Random& r) { return PairBelow(r, r.Anything(), 4); },
             [](Random& r) { return PairBelow(r, r.Anything(), 80); },
             [](Random& r) {
               // 3.99 * 2^126 still fits a float, but |z| can pass 2^128 when both parts are that
               // large, and likewise 2^1024 for doubles.
               return PairBelow(r, r.EitherSign(r.Uniform(1, 3.99) * r.Pick(0x1p126, 0x1p1022)), 3);
             },
             [](Random& r) {
               return PairBelow(r, r.EitherSign(r.Logarithmic(1, 0x1p80) * r.Pick(0x1p-149, 0x1p-1074)), 64);
             },
             // The smaller part of the root is about as small as normal numbers get.
             [](Random& r) -> Arguments {
               const double root = r.Logarithmic(1, r.Pick(0x1p63, 0x1p511));
               // The smaller part of the root is about y / (2 * root), here 2^-127 or 2^-1023
               // times a factor from 2^-20 to 2^20, so it falls on both sides of the smallest
               // normal number.
               const double y = root * r.Pick(0x1p-126, 0x1p-1022) * r.Logarithmic(0x1p-20, 0x1p20);
               return {r.EitherSign(root * root), r.EitherSign(y)};
             }},
    .bounds = {{"32fc_A11", 4.5}, {"32fc_A21", 4.5}, {"32fc_A24", 0.54},
               {"64fc_A26", 1.6}, {"64fc_A50", 1.6}, {"64fc_A53", 0.51}},
    .keepBoundWhenFlushing = "64fc_.*",
});

// Underflow is left out: the last case of kEndsOfRange64 has an imaginary part near -2^-1575,
// which becomes -0.0.
constexpr CaseOptions kQuietly = {.notSseFlags = kInvalid | kDivideByZero | kOverflow};

const Cases kAxes("Sqrt_..fc_.*", {
    {{0.0, 0.0}, {0.0, 0.0}},
    {{-0.0, 0.0}, {0.0, 0.0}},
    {{0.0, -0.0}, {0.0, -0.0}},
    {{-0.0, -0.0}, {0.0, -0.0}},
    {{4, -0.0}, {About{2}, -0.0}},
    {{-4, 0.0}, {0.0, About{2}}},
    {{-4, -0.0}, {0.0, About{-2}}},
    {{0.0, 0x1p-125}, {About{0x1p-63}, About{0x1p-63}}},
}, kQuietly);

// For -3 + 4i, |z| is 5, so the larger part is sqrt((5 + 3) / 2) = 2 and the other 4 / (2 * 2) =
// 1.
const Cases kExactRoots("Sqrt_(32fc_A24|64fc_.*)", {
    {{4, 0.0}, {2, 0.0}},
    {{-4, -0.0}, {0.0, -2}},
    {{0.0, 2}, {1, 1}},
    {{-0.0, -2}, {1, -1}},
    {{-3, 4}, {1, 2}},
    {{-3, -4}, {1, -2}},
    {{3, -4}, {2, -1}},
}, kQuietly);

const Cases kInfinities("Sqrt_..fc_.*", {
    {{1, kInf}, {kInf, kInf}},
    {{-kInf, -kInf}, {kInf, -kInf}},
    {{kSignallingNan, -kInf}, {kInf, -kInf}},
    {{-kInf, 1}, {0.0, kInf}},
    {{-kInf, -0.0}, {0.0, -kInf}},
    {{kInf, -1}, {kInf, -0.0}},
    {{kSignallingNan, 1}, {kQuietedNan, kQuietedNan}},
    {{1, kSignallingNan}, {kQuietedNan, kQuietedNan}},
});

// A53 has its own table, kA53Nans, since beside an infinity it hands the signalling NaN on
// unquieted.
const Cases kQuietedNans("Sqrt_(32fc_.*|64fc_A26|64fc_A50)", {
    {{kInf, kSignallingNan}, {kInf, kQuietedNan}},
    {{-kInf, kSignallingNan}, {kQuietedNan, kInf}},
    {{kSignallingNan, -1}, {kQuietedNan, kQuietedNan}},
});

const Cases kTwoNans("Sqrt_64fc_A(26|50)", {{{kSignallingNan, kDefaultNan}, {kQuietedNan, kDefaultNan}}});

const Cases kA53Nans("Sqrt_64fc_A53", {
    {{kInf, kSignallingNan}, {kInf, kSignallingNan}},
    {{-kInf, kSignallingNan}, {kSignallingNan, kInf}},
    {{Bits{0x7FF0000000000001}, -1}, {Bits{0x7FF8000000000001}, Bits{0xFFF8000000000001}}},
});

// Underflow is raised even where the subnormal is exact.
const Cases kSubnormal32("Sqrt_32fc_.*", {{{4, 0x1p-140}, {2, 0x1p-142}}}, {.sseFlags = kUnderflow});
const Cases kSubnormal64("Sqrt_64fc_A(26|50)", {
    {{0x1p1000, 0x1p-530}, {0x1p500, 0x1p-1031}},
}, {.sseFlags = kUnderflow});

// In the second case |z| is about 2.305 * 2^126 and fits a float, but |z| + x is about 4.05 *
// 2^126 and does not.
const Cases kEndsOfRange32("Sqrt_32fc_.*", {
    {{0x1p-149, 0x1p-149}, {About{0x1p-75L * 1.55377397403003730734L}, About{0x1p-75L * 0.64359425290558262474L}}},
    {{0x1.cp126, 0x1.8p126}, {About{1.3133003486e19}, About{4.8582141826e18}}},
});

const Cases kEndsOfRange64("Sqrt_64fc_.*", {
    {{0x1.fffffffffffffp1023, 0x1.fffffffffffffp1023},
     {About{1.473094556905565379e154L}, About{6.1017574412827021885e153L}}},
    {{0x1p-1074, 0x1p-1074},
     {About{0x1p-537L * 1.09868411346780996604L}, About{0x1p-537L * 0.45508986056222734130L}}},
    {{-0.0, 0x1p-1073}, {0x1p-537, 0x1p-537}},
    {{-0x1p-1074, 0.0}, {0.0, 0x1p-537}},
    {{0x1p1000, -0x1p-1074}, {0x1p500, -0.0}},
}, kQuietly);

const Cases kRoundedDown("Sqrt_64fc_.*", {
    {{1e100, 1e-100}, {About{1.000000000000000008e50L}, About{5.0000000000000000602e-151L}}},
}, {.mode = kRoundingDown});

// sqrt(2^1023) is 2^511 * sqrt(2), and 1 / (2 * 2^511.5) is 2^-513 * sqrt(2); both are normal, so
// flushing must not change them.
const Cases kFlushed("Sqrt_64fc_.*", {
    {{0x1p1023, 1}, {About{0x1p511L * std::numbers::sqrt2_v<long double>},
                     About{0x1p-513L * std::numbers::sqrt2_v<long double>}}},
}, {.mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
