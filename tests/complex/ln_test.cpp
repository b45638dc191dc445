/*
 * Checks the complex logarithm against MPC's mpc_log on drawn arguments and against tables of
 * fixed ones. The samplers build a point in one octant and let InAnyOctant move it to another, and
 * kLn pairs them with an error bound for each variant. The tables pin down signed zeros,
 * infinities, NaNs, exception flags and the digits that some variants give. Options hold for a
 * whole table, so cases that need other flags or another mode stand in their own.
 */
#include "support/cases.h"

namespace qrodk::test {
namespace {

using std::numbers::ln2, std::numbers::pi;

// ---- Accuracy ----

Arguments InAnyOctant(Random& r, double a, double b) {
  if (r.Integer(0, 1)) std::swap(a, b);
  return {r.EitherSign(a), r.EitherSign(b)};
}

// The norm is |z|^2, so the real part of the logarithm is ln(norm) / 2 and vanishes at norm 1.
Arguments WithNorm(Random& r, double norm) {
  // The smallest angles give a b^2 of about 2^-28 or 2^-60 of a^2, too small to show in a rounded
  // a^2 + b^2.
  const double angle = r.OneOf({r.Uniform(0, pi / 4), r.Logarithmic(r.Pick(0x1p-14, 0x1p-30), 1)});
  return InAnyOctant(r, std::sqrt(norm) * std::cos(angle), std::sqrt(norm) * std::sin(angle));
}

double GateEdge(Random& r) { return r.single ? r.OneOf({0x1p-125, 0x1p123}) : r.OneOf({0x1p-500, 0x1p500}); }

const std::vector<Sampler> kHardSpots = {
    [](Random& r) { return WithNorm(r, 1); },
    [](Random& r) { return WithNorm(r, r.Near(1)); },
    [](Random& r) { return WithNorm(r, r.Uniform(0.45, 2.1)); },
    [](Random& r) { return WithNorm(r, r.Near(1 + r.EitherSign(r.Pick(0.03, 0.0625)))); },
    [](Random& r) {  // b^2 makes up for nearly all that a^2 lacks
      // For a^2 + b^2 = 1, b^2 must be 1 - (1 - lack)^2 = lack * (2 - lack). The lack is a
      // multiple of the spacing of numbers just below 1, so 1 - lack is exact; a lack of 2^-24
      // gives b near 3.45e-4.
      const double lack = std::ldexp(r.Integer(1, 1 << r.Integer(0, 20)), r.single ? -24 : -53);
      return InAnyOctant(r, 1 - lack, std::sqrt(lack * (2 - lack)));
    },
    [](Random& r) { return InAnyOctant(r, 1, r.Logarithmic(r.Pick(0x1p-149, 0x1p-600), 1)); },
    [](Random& r) {  // the borders and the centres of the sectors
      const double slope = r.single ? r.OneOf({0.375, 0.5, 0.72, 1, 1.75, 2.6875})
                                    : r.OneOf({0.4375, 0.5, 0.6875, 1, 1.1875, 1.5, 2.4375});
      const double x = r.Uniform(1, 8);
      return InAnyOctant(r, x, r.Near(slope * x));
    },
    [](Random& r) {
      const double edge = GateEdge(r);
      return InAnyOctant(r, edge * r.Logarithmic(0.5, 4), edge * r.Logarithmic(0.5, 4));
    },
    [](Random& r) { return InAnyOctant(r, r.OneOf({r.Anything(), r.Near(1)}), 0); },
};

const Register kLn({
    .operation = "Ln",
    .exact = Mpc(mpc_log),
    .hard = kHardSpots,
    .bounds = {{"32fc_A11", 3850}, {"32fc_A21", 4}, {"32fc_A24", 1},
               {"64fc_A26", 2.2e7}, {"64fc_A50", 5}, {"64fc_A53", 0.9}},
    .exceptions = {{"64fc_.*", "the real part cancels to below 2^-70", [](const Trial& t) {
      // A part of exactly 1 keeps its bound: ln(1 + 2^-500 i) has the real part 2^-1001, far below
      // 2^-70, yet is no exception.
      return std::abs(t.exact[0]) < 0x1p-70 && std::max(std::abs(t.x[0]), std::abs(t.x[1])) < 1;
    }}},
});

// ---- Special values ----

const Cases kLnCases("Ln_(32|64)fc_.*", {
    {{1, 0.0}, {0.0, 0.0}},
    {{1, -0.0}, {0.0, -0.0}},
    {{-1, 0.0}, {0.0, pi}},
    {{-1, -0.0}, {0.0, -pi}},
    {{0.0, 1}, {0.0, pi / 2}},
    {{-0.0, -1}, {0.0, -pi / 2}},
    {{kInf, -3}, {kInf, -0.0}},
    {{-kInf, 3}, {kInf, pi}},
    {{-3, -kInf}, {kInf, -pi / 2}},
    {{kInf, kInf}, {kInf, pi / 4}},
    {{-kInf, -kInf}, {kInf, -3 * pi / 4}},
    {{kSignallingNan, -kInf}, {kInf, kQuietedNan}},
    {{-kInf, kSignallingNan}, {kInf, kQuietedNan}},
    {{kSignallingNan, 1}, {kQuietedNan, kQuietedNan}},
    {{0.0, kSignallingNan}, {kQuietedNan, kQuietedNan}},
    {{kQuietedNan, kDefaultNan}, {kDefaultNan, kQuietedNan}},
});

// The signs of the zeros still choose the angle: a negative real zero gives pi, with the sign of
// the imaginary zero.
const Cases kLnOfZero("Ln_(32|64)fc_.*", {
    {{0.0, 0.0}, {-kInf, 0.0}},
    {{0.0, -0.0}, {-kInf, -0.0}},
    {{-0.0, 0.0}, {-kInf, pi}},
    {{-0.0, -0.0}, {-kInf, -pi}},
}, {.x87Flags = kDivideByZero});

// The angle is about y / x = 2^-127, below the smallest normal float 2^-126, while the real part,
// near 2^-255, rounds to zero.
const Cases kSubnormalFloatAngle("Ln_32fc_.*", {{{1, 0x1p-127}, {0.0, 0x1p-127}}}, {.sseFlags = kUnderflow});
const Cases kSubnormalDoubleAngle("Ln_64fc_.*", {{{1, 0x1p-1030}, {0.0, 0x1p-1030}}}, {.sseFlags = kUnderflow});

const Cases kAxesRaiseNothing("Ln_(32|64)fc_.*", {
    {{2, 0.0}, {ln2, 0.0}},
    {{0.0, -2}, {ln2, -pi / 2}},
}, {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

// y - x is subnormal.
const Cases kSmallPartsWhenFlushing("Ln_32fc_.*",
    {{{0x1p-125, 0x1.4p-125}, {About{-86.1729058977609}, About{0.8960553845713439}}}}, {.mode = kFlushing});

// Below 2^-490 the tails of the squares are subnormal, and must not be read as zero.
const Cases kSmallNormsWithoutSubnormals("Ln_64fc_A(50|53)", {
    {{Bits{0x20CD625CE61EC9CA}, Bits{0x20CD625CE61EC9CA}},
     {About{-344.9260000946517025L}, About{0.7853981633974483096L}}},
    {{3e-149, -2e-150}, {About{-341.9843492689107643L}, About{-0.06656816377582380120L}}},
    {{-2.718281828459045e-149, 1.2345678901234568e-150},
     {About{-342.0841485566704725L}, About{3.096206628164210700L}}},
}, {.mode = kDenormalsAreZero});

// Just outside the gate even the fastest variants are rounded correctly.
const Cases kFloatGate("Ln_32fc_A11", {
    {{0x1p123, 0x1p123}, {123.5 * ln2, pi / 4}},
    {{1, 0x1.fffffep-126}, {0.0, 0x1.fffffep-126}},
});
// In the second case the real part is y^2 / 2: with y = 2^-500 * (1 - 2^-53) that is about 2^-1001
// * (1 - 2^-52), or 0x1.ffffffffffffep-1002.
const Cases kDoubleGate("Ln_64fc_A26", {
    {{0x1p500, 1}, {346.57359027997265, 0x1p-500}},
    {{1, 0x1.fffffffffffffp-501}, {0x1.ffffffffffffep-1002, 0x1.fffffffffffffp-501}},
});

// ---- Worked examples ----

const Cases kA26Cases("Ln_64fc_A26", {
    {{0.6, 0.8}, {2.2204460492503132e-17, About{0.9272952180016123}}},
    {{-3, 4}, {1.6094379124341003, About{2.214297435588181}}},
    {{0.001, 0.002}, {-6.103036322765323, About{1.1071487177940904}}},
    {{1e10, -3}, {23.025850929940447, About{-3e-10}}},
    {{0x1p-500, 1}, {0x1p-1001, pi / 2}},
});

// For 0.001 + 0.002i the real part ends in 087 where kA26Cases has 323, about 2.4e-13 away, in
// keeping with the far wider bound of A26.
const Cases kA50Cases("Ln_64fc_A50", {
    {{0.6, 0.8}, {2.2204460492503132e-17, 0.9272952180016123}},
    {{3, 4}, {1.6094379124341003, 0.9272952180016123}},
    {{-3, 4}, {1.6094379124341003, 2.214297435588181}},
    {{1e10, -3}, {23.025850929940457, -3e-10}},
    {{0.001, 0.002}, {-6.103036322765087, 1.1071487177940904}},
    {{0x1p-500, 1}, {0x1p-1001, pi / 2}},
});

// The doubles nearest 0.6 and 0.8 are off by about -2.2e-17 and 4.4e-17, so |z|^2 - 1 is about
// 4.4e-17 and the real part is half of that, not zero.
const Cases kA53Cases("Ln_64fc_A53", {
    {{3, 4}, {1.6094379124341003, 0.9272952180016122}},
    {{-3, 4}, {1.6094379124341003, 2.214297435588181}},
    {{0.6, 0.8}, {2.2204460492503132e-17, 0.9272952180016123}},
    {{0.8, -0.6}, {2.2204460492503132e-17, -0.6435011087932844}},
    {{-1, -1}, {0.34657359027997264, -2.356194490192345}},
    {{1, 0.001}, {4.999997500001667e-07, 0.0009999996666668668}},
    {{0x1p-500, 0x1p-500}, {-346.2270166896927, pi / 4}},
    {{0x1p499, 0x1p-500}, {345.88044309941273, 0x1p-999}},
    {{-0x1p499, -0x1p-500}, {345.88044309941273, -pi}},
    {{0x1.fffffffffffffp499, 1}, {346.5735902799727, 0x1p-500}},
    {{1, 0x1p-500}, {0x1p-1001, 0x1p-500}},
});

}  // namespace
}  // namespace qrodk::test
