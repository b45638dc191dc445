// ErfInv, ErfcInv and CdfNormInv.
#include <gtest/gtest.h>

#include "support/cases.h"

namespace qrodk::test {
namespace {

// ---- References ----

// The z with erf(z) = f, given y = 1 - |f| too: of the two, the smaller must be exact. The start is within 1%,
// and each of Halley's steps triples the digits.
template <class T>
T SolveErf(T f, T y) {
  // The derivative of erf at 0, about 1.128. Elsewhere the derivative is this times exp(-z^2).
  constexpr T kSlope = std::numbers::inv_sqrtpi_v<T> * 2;
  // The negated comparison also catches a NaN. At y = 0, f is 1 or -1 and supplies the sign of the
  // infinity; a negative y means that f is outside the domain.
  if (!(y > 0)) return y == 0 ? f * kInf : NAN;
  const T a = std::abs(f);
  // The next term of the series is smaller by a factor of a^2 * pi/12, below 2^-65 here, so it
  // would not show even in a long double. Dividing f itself keeps the sign, also that of a zero.
  if (a < 0x1p-32) return f / kSlope;

  // The first two terms of the inverse series, which serve as the start while a is at most 0.5.
  T z = a / kSlope * (1 + std::numbers::pi / 12 * a * a);
  if (y < a) {
    const T v = -std::log(y);
    // Starts from erfc(z) falling roughly like exp(-z^2), with the logarithm correcting for the
    // slower factor. For y = 0.01, v is 4.605 and the start comes to 1.817, against a true 1.821.
    z = std::sqrt(v - std::log(1 + v * (2 + 1.18 * v) / (1 + 0.376 * v)) / 2);
  }
  // From two good digits, two steps lead to about six and then eighteen.
  for (int k = 0; k < 2; ++k) {
    // The residual is taken on the smaller of erf and erfc, so that no digits of y are lost near
    // 1. Both differences are positive when z is too small, hence the common sign.
    const T newton = (y < a ? std::erfc(z) - y : a - std::erf(z)) * std::exp(z * z) / kSlope;
    // For erf the second derivative is -2z times the first, which turns Halley's correction into
    // this simple denominator.
    z += newton / (1 - z * newton);
  }
  return std::copysign(z, f);
}

// The same, times the square root of `square`, after a Newton step on MPFR's erf or erfc.
Exact SolveErfExactly(long double f, long double y, int square = 1) {
  const long double start = std::abs(SolveErf(f, y));
  // Infinities and NaNs are final already and would spoil the Newton step.
  if (!std::isfinite(start)) return {std::copysign(start, f)};

  // 96 bits leave ample room beyond the 64 of an x87 long double, so the subtraction from the
  // target keeps the small residual.
  MPFR_DECL_INIT(z, 96);
  MPFR_DECL_INIT(value, 96);
  MPFR_DECL_INIT(target, 96);
  const bool nearEnd = y < std::abs(f);
  mpfr_set_ld(z, start, MPFR_RNDN);
  mpfr_set_ld(target, nearEnd ? y : std::abs(f), MPFR_RNDN);
  (nearEnd ? mpfr_erfc : mpfr_erf)(value, z, MPFR_RNDN);
  mpfr_sub(value, value, target, MPFR_RNDN);
  // erfc falls where erf rises, hence the negative sign near the end. The slope needs no great
  // precision, as it only scales a tiny correction.
  const long double slope = (nearEnd ? -2 : 2) * std::numbers::inv_sqrtpi * std::exp(-start * start);
  mpfr_set_ld(value, mpfr_get_ld(value, MPFR_RNDN) / slope, MPFR_RNDN);
  mpfr_sub(z, z, value, MPFR_RNDN);

  // The correction is no longer needed, so its variable is reused for the factor. CdfNormInv
  // passes 2, since its result is sqrt 2 times the inverse of erf at 2p - 1; the others multiply
  // by 1.
  mpfr_sqrt_ui(value, square, MPFR_RNDN);
  mpfr_mul(z, z, value, MPFR_RNDN);
  return {std::copysign(mpfr_get_ld(z, MPFR_RNDN), f)};
}

// ---- Hard spots, as distances y from an end of the domain ----

// The first or the last y of a row of the finest grid, whose ends include those of every other.
double RowEnd(Random& r) {
  // Rows split each binade into sixteenths. With 17 and 3 drawn, the end is 17/16 * 2^-3 =
  // 0.1328125.
  const double end = std::ldexp(r.Integer(16, 32), -4 - r.Integer(1, r.single ? 24 : 53));
  // The neighbour below has to be taken in the precision under test, as a double's neighbour would
  // round back to the row end in a float.
  return r.OneOf({end, r.Pick(std::nextafterf(static_cast<float>(end), 0), std::nextafter(end, 0))});
}

double AnyRow(Random& r) { return r.Logarithmic(r.Pick(0x1p-24, 0x1p-53), 1); }

// Where the pieces of the tail meet: 1 / sqrt(-ln y) = k/128.
double TailPieceEnd(Random& r) { return std::exp(-std::pow(128 / r.Near(r.Integer(r.single ? 13 : 5, 31)), 2)); }

// Mirrors y about 1, so that both ends of (0, 2) get the same hard spots. HardSpots then scales by
// End / 2: for End = 1 a y of 0.25 becomes 0.125 or 0.875.
double FromEitherEnd(Random& r, double y) { return r.OneOf({y, 2 - y}); }

// For a function on (0, End).
template <int End>
std::vector<Sampler> HardSpots() {
  return {[](Random& r) -> Arguments { return {FromEitherEnd(r, RowEnd(r)) * End / 2}; },
          [](Random& r) -> Arguments { return {FromEitherEnd(r, AnyRow(r)) * End / 2}; },
          [](Random& r) -> Arguments { return {r.Near(End / 2.0)}; },
          [](Random& r) -> Arguments { return {TailPieceEnd(r) * End / 2}; }};
}

template <int Lo, int Hi>
qroStatus Status(const Function&, const Arguments& x) {
  // Limits themselves are poles and only what lies beyond them is a domain error. -0 equals a
  // limit of 0, and a NaN passes without a warning.
  if (x[0] < Lo || x[0] > Hi) return qroStatusDomainWarning;
  return x[0] == Lo || x[0] == Hi ? qroStatusSingularityWarning : qroStatusOk;
}

// ---- ErfInv ----

const Register kErfInv({
    .operation = "ErfInv",
    .exact = [](const Arguments& x) { return SolveErfExactly(x[0], 1 - std::abs(x[0])); },
    .quick = {[](double x) { return SolveErf(x, 1 - std::abs(x)); }},
    .hard = {[](Random& r) -> Arguments { return {r.EitherSign(1 - RowEnd(r))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(1 - AnyRow(r))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Logarithmic(0x1p-56, 1))}; },
             [](Random& r) -> Arguments { return {r.EitherSign(r.Uniform(0, r.Pick(0x1p-124, 0x1p-1020)))}; }},
    .status = Status<-1, 1>,
    .bounds = {{"32f_A11", 1100}, {"32f_A21", 3.2}, {"32f_A24", 0.51},
               {"64f_A26", 6.5e7}, {"64f_A50", 2.8}, {"64f_A53", 0.51}},
    .keepBoundWhenFlushing = ".*",
});

const Cases kErfInvCases("ErfInv_.*", {
    {0.0, 0.0},
    {-0.0, -0.0},
    {1, kInf, qroStatusSingularityWarning},
    {-1, -kInf, qroStatusSingularityWarning},
    {0x1.000002p0, kDefaultNan, qroStatusDomainWarning},
});

// The least subnormal times sqrt(pi)/2, about 0.886, rounds back to itself, so it must not become
// zero.
const Cases kErfInvSingleCases("ErfInv_32f_.*", {
    {0x1p-149, 0x1p-149},
    {5.960464e-08, 5.282324e-08},
    {0x1p-25, 0x1.c5bf8ap-26},
});
// At -0.5 this is some 1064 ulps off, close to the bound of 1100, whereas A21 in the next list is
// within 2.
const Cases kErfInvA11Cases("ErfInv_32f_A11", {{-0.5, -0.47690457105636597}, {0x1.fffffep-1, 3.8324787616729736}});
const Cases kErfInvA21Cases("ErfInv_32f_A21", {{0.5, 0.4769362211227417}, {0x1.fffffep-1, 3.8325066566467285}});

const Cases kErfInvA24Cases("ErfInv_32f_A24", {
    {0x1p-24, 5.2823243e-08},
    {0.5, 0.47693628},
    {-0.99999994, -3.832507},
});

const Cases kErfInvDoubleCases("ErfInv_64f_.*", {
    {0x1p-1074, 0x1p-1074},
    {-0x1p-1074, -0x1p-1074},
    {0x1p-54, 4.919547688402071e-17},
    {0x1.0000000000001p0, kDefaultNan, qroStatusDomainWarning},
});

// A subnormal product that rounds up to the least normal number must carry into the exponent.
const Cases kErfInvCarryCases("ErfInv_64f_.*", {{0x1.20dd750429b6cp-1022, 0x1p-1022}}, {.mode = kRoundingUp});

// The status is the code of the last element that warns, whichever code that is.
template <class T>
void ExpectLastWarningWins(qroStatus (*erfInv)(const T*, T*, int)) {
  // Both orders are needed, or a function that simply preferred one of the two codes would pass.
  // Each element must also get its own result, whatever status is returned.
  for (const bool swapped : {false, true}) {
    const int domain = swapped ? 9 : 3, pole = swapped ? 3 : 9;
    std::vector<T> x(12, T{0.5}), y(12);
    x[domain] = 2;
    x[pole] = 1;
    EXPECT_EQ(erfInv(x.data(), y.data(), 12), swapped ? qroStatusDomainWarning : qroStatusSingularityWarning);
    EXPECT_TRUE(std::isnan(y[domain]));
    EXPECT_EQ(y[pole], kInf);
  }
}

TEST(ErfInv, StatusOfTheLastWarning) {
  // Float and double variants need separate loops, because a braced list must hold pointers of a
  // single type.
  for (const auto erfInv : {qrosErfInv_32f_A11, qrosErfInv_32f_A21, qrosErfInv_32f_A24}) ExpectLastWarningWins(erfInv);
  for (const auto erfInv : {qrosErfInv_64f_A26, qrosErfInv_64f_A50, qrosErfInv_64f_A53}) ExpectLastWarningWins(erfInv);
}

// ---- ErfcInv ----

const Register kErfcInv({
    .operation = "ErfcInv",
    .exact = [](const Arguments& x) { return SolveErfExactly(1 - x[0], std::min(x[0], 2 - x[0])); },
    .quick = {[](double x) { return SolveErf(1 - x, std::min(x, 2 - x)); }},
    .hard = HardSpots<2>(),
    .status = Status<0, 2>,
    .bounds = {{"32f_A11", 1100}, {"32f_A21", 3.1}, {"32f_A24", 0.51},
               {"64f_A26", 6.5e7}, {"64f_A50", 2.8}, {"64f_A53", 0.51}},
    .keepBoundWhenFlushing = ".*",
});

// The centre, 1, gives -0 here, while CdfNormInv gives +0 at its own centre of 0.5.
const Cases kErfcInvCases("ErfcInv_.*", {
    {1, -0.0},
    {0.0, kInf, qroStatusSingularityWarning},
    {-0.0, kInf, qroStatusSingularityWarning},
    {2, -kInf, qroStatusSingularityWarning},
    {0x1.000002p1, kDefaultNan, qroStatusDomainWarning},
});

const Cases kErfcInvA11Cases("ErfcInv_32f_A11", {{0.5, 0.47690457105636597}, {1.5, -0.47690457105636597}});
const Cases kErfcInvA21Cases("ErfcInv_32f_A21", {{0.5, 0.4769362211227417}, {1.5, -0.4769362211227417}});

// The neighbours of 1 are 2^-24 below and 2^-23 above, so the second result near the centre is
// twice the first with the opposite sign.
const Cases kErfcInvA24Cases("ErfcInv_32f_A24", {
    {0x1p-24, 3.832507},
    {0.99999994, 5.2823243e-08},
    {1.0000001, -1.05646485e-07},
    {1.9999999, -3.7439213},
});

// ---- CdfNormInv ----

const Register kCdfNormInv({
    .operation = "CdfNormInv",
    .exact = [](const Arguments& p) { return SolveErfExactly(2 * p[0] - 1, 2 * std::min(p[0], 1 - p[0]), 2); },
    .quick = {[](double p) { return std::numbers::sqrt2 * SolveErf(2 * p - 1, 2 * std::min(p, 1 - p)); }},
    .hard = HardSpots<1>(),
    .status = Status<0, 1>,
    .bounds = {{"32f_A11", 850}, {"32f_A21", 3}, {"32f_A24", 0.51},
               {"64f_A26", 4.6e7}, {"64f_A50", 2.8}, {"64f_A53", 0.51}},
    .keepBoundWhenFlushing = ".*",
});

// The ends have the opposite signs to those of ErfcInv, because this function rises where that one
// falls.
const Cases kCdfNormInvCases("CdfNormInv_.*", {
    {0.5, 0.0},
    {0.0, -kInf, qroStatusSingularityWarning},
    {-0.0, -kInf, qroStatusSingularityWarning},
    {1, kInf, qroStatusSingularityWarning},
    {1.5, kDefaultNan, qroStatusDomainWarning},
});

// The float nearest to 0.975 is about 0.975000024. The reference is taken there, which is why it
// ends in 4392 and differs from the familiar 1.959963985.
const Cases kCdfNormInvA11Cases("CdfNormInv_32f_A11", {{0.975, About{1.959964392476386949L}}});
const Cases kCdfNormInvA21Cases("CdfNormInv_32f_A21", {
    {0x1p-25, -5.419983386993408},
    {0.975, About{1.959964392476386949L}},
});

// Near 0.5 the result is the distance from 0.5 times sqrt(2 pi), about 2.5066: 2^-25 below gives
// -7.47e-08.
const Cases kCdfNormInvA24Cases("CdfNormInv_32f_A24", {
    {0x1p-25, -5.4199834},
    {0.1, -1.2815516},
    {0.25, -0.67448974},
    {0.49999997, -7.4703344e-08},
    {0.50000006, 1.4940669e-07},
    {0.99999994, 5.294704},
});

// ---- All three ----

constexpr std::string_view kInverses = "(Erf|Erfc|CdfNorm)Inv_.*";

const Cases kQuietCases(kInverses, {{kQuietedNan, kQuietedNan}, {kDefaultNan, kDefaultNan}},
                        {.notSseFlags = kInvalid | kDivideByZero | kOverflow});

// An infinity lies outside each domain, so it raises the invalid flag and must not be mistaken for
// a pole.
const Cases kInvalidCases(kInverses, {
    {kSignallingNan, kQuietedNan},
    {kInf, kDefaultNan, qroStatusDomainWarning},
    {-kInf, kDefaultNan, qroStatusDomainWarning},
}, {.sseFlags = kInvalid, .notSseFlags = kDivideByZero});

// ErfcInv is missing because 1 is its centre, not an end of its domain.
const Cases kPoleCases("(Erf|CdfNorm)Inv_.*", {{1, kInf, qroStatusSingularityWarning}},
                       {.sseFlags = kDivideByZero, .notSseFlags = kInvalid});

// The least and the greatest subnormals keep their values, whatever the caller has the processor make of
// them: widened as they are, they would be zeros, whose inverses are infinite.
constexpr Mode kFlushingDown = {"denormals-are-zero, rounding down", 0xBFC0, 0x077F};

TEST(Inverses, SubnormalsInAnyMode) {
  using Single = qroStatus (*)(const float*, float*, int);
  using Double = qroStatus (*)(const double*, double*, int);
  // The greatest subnormals are one step below the least normal numbers, 2^-126 and 2^-1022.
  const float singles[] = {0x1p-149f, 0x1.fffffcp-127f};
  const double doubles[] = {0x1p-1074, 0x0.fffffffffffffp-1022};
  const struct {
    Single single[3];
    Double dual[3];
    long double exact[4];  // at singles[0], singles[1], doubles[0], doubles[1]
  } inverses[] = {
      {{qrosErfcInv_32f_A11, qrosErfcInv_32f_A21, qrosErfcInv_32f_A24},
       {qrosErfcInv_64f_A26, qrosErfcInv_64f_A50, qrosErfcInv_64f_A53},
       {10.019834265884623368L, 9.1945494555795993701L, 27.213293210812948815L, 26.543258454250981387L}},
      {{qrosCdfNormInv_32f_A11, qrosCdfNormInv_32f_A21, qrosCdfNormInv_32f_A24},
       {qrosCdfNormInv_64f_A26, qrosCdfNormInv_64f_A50, qrosCdfNormInv_64f_A53},
       {-14.121426613350498539L, -12.949952710338650215L, -38.467405617144346251L, -37.519379347144499827L}},
  };
  for (const Mode& mode : {kDefaultMode, kFlushing, kFlushingDown}) {
    // The tail kernel serves every accuracy.
    const double ulps = mode.Directed() ? 2 : 0.51;
    for (const auto& inverse : inverses) {
      for (int k = 0; k < 3; ++k) {
        float y[2];
        double z[2];
        qroStatus status[2];
        RunUnder(mode, [&] {
          status[0] = inverse.single[k](singles, y, 2);
          status[1] = inverse.dual[k](doubles, z, 2);
        });
        EXPECT_EQ(status[0], qroStatusOk) << mode.name << ", 32f variant " << k;
        EXPECT_EQ(status[1], qroStatusOk) << mode.name << ", 64f variant " << k;
        for (int i = 0; i < 2; ++i) {
          EXPECT_LE(Ulps(true, y[i], inverse.exact[i], inverse.exact[i]), ulps)
              << mode.name << ", " << singles[i];
          EXPECT_LE(Ulps(false, z[i], inverse.exact[2 + i], inverse.exact[2 + i]), ulps)
              << mode.name << ", " << doubles[i];
        }
      }
    }
  }
}

const Cases kNegativeSubnormalCases("(Erfc|CdfNorm)Inv_32f_.*", {
    {Bits{0x80000001}, kDefaultNan, qroStatusDomainWarning},
}, {.mode = kFlushing});

}  // namespace
}  // namespace qrodk::test
