// The real functions in extended precision have no exports, and are tested directly.
#include "complex/ext/ext.h"

#include <gtest/gtest.h>

#include "support/accuracy.h"

namespace qrodk::test {
namespace {

using Limits = std::numeric_limits<Extended>;
using Unary = Extended (*)(Extended);

constexpr Extended kInfinite = Limits::infinity(), kMax = Limits::max(), kLeast = Limits::denorm_min();

// These adapters pick one half of a pair result, so that the pair functions fit Unary and run
// through the same tables.
Extended PairSin(Extended x) { return ExtSinCos(x).sin; }
Extended PairCos(Extended x) { return ExtSinCos(x).cos; }
Extended PairSinh(Extended x) { return ExtSinhCosh(x).sinh; }
Extended PairCosh(Extended x) { return ExtSinhCosh(x).cosh; }

// ---- Accuracy ----

class Precise {
 public:
  // At 128 bits the reference carries twice the precision of the results it judges, so its own
  // rounding hardly counts. Converting x is exact, as its significand has 64 bits.
  explicit Precise(Extended x = 0, mpfr_prec_t bits = 128) {
    mpfr_init2(value_, bits);
    mpfr_set_ld(value_, x, MPFR_RNDN);
  }
  ~Precise() { mpfr_clear(value_); }
  // An mpfr_t points to allocated limbs, so with a plain copy both destructors would free the same
  // ones.
  Precise(const Precise&) = delete;

  operator mpfr_ptr() { return value_; }
  Extended Rounded() const { return mpfr_get_ld(value_, MPFR_RNDN); }

 private:
  mpfr_t value_;
};

// In ulps of 64 bits. A result that is not finite, or should not be, must be the right one.
Extended Error(Extended result, Precise& exact) {
  // The rounded value must be taken first, because exact is overwritten below with the scaled
  // difference.
  const Extended rounded = exact.Rounded();
  if (std::isnan(rounded)) return std::isnan(result) ? 0 : kInfinite;
  if (!std::isfinite(rounded) || !std::isfinite(result)) return result == rounded ? 0 : kInfinite;
  // For a result in [2^e, 2^(e+1)) one ulp is 2^(e-63), so at 1 an error of 2^-63 counts as 1. The
  // lower limit, -16382, keeps the spacing of subnormals at 2^-16445 and also serves zero, whose
  // ilogb is far below it.
  const int exponent = std::max(std::ilogb(rounded), Limits::min_exponent - 1);
  mpfr_sub(exact, exact, Precise(result), MPFR_RNDN);
  mpfr_mul_2si(exact, exact, 63 - exponent, MPFR_RNDN);
  return std::abs(exact.Rounded());
}

// Setting the top bit gives a significand in [2^63, 2^64), which the scaling takes to [2^exponent,
// 2^(exponent + 1)).
Extended InBinade(Random& random, int exponent) {
  return random.EitherSign(1) * std::ldexp(static_cast<Extended>(random.Bits() | 1ULL << 63), exponent - 63);
}

// Every binade in which paths change, with its ends; the whole range; and the points at every distance.
std::vector<Extended> Samples(const std::vector<Extended>& points) {
  Random random(false, 1);
  std::vector<Extended> samples = {kMax, kLeast};
  for (int exponent = -80; exponent <= 80; ++exponent) {
    const Extended start = std::ldexp(1.0L, exponent);
    samples.insert(samples.end(), {start, -start, std::nextafter(start, 0.0L), std::nextafter(-start, 0.0L)});
    for (int i = std::abs(exponent) < 8 ? 1000 : 40; i > 0; --i) samples.push_back(InBinade(random, exponent));
  }
  for (int i = 0; i < 1000; ++i) samples.push_back(InBinade(random, random.Integer(-16445, 16383)));
  for (const Extended point : points) {
    // The relative distance runs from under 2^-65, which rounds back to the point itself, to just
    // under a quarter.
    for (int i = 0; i < 1000; ++i) samples.push_back(point + point * InBinade(random, random.Integer(-66, -3)));
  }
  return samples;
}

// One function with its MPFR reference, the error in ulps it may reach, and the arguments around
// which Samples adds extra ones.
struct Subject {
  const char* name;
  Unary function;
  MpfrUnary exact;
  double ulps;
  std::vector<Extended> points;

  void ExpectWithinBound(const std::vector<Extended>& samples) const {
    Extended worst = 0, where = 0;
    for (const Extended x : samples) {
      Precise y;
      exact(y, Precise(x), MPFR_RNDN);
      // A relative error in the argument of e^x is magnified by x, so the bound for ExtExp scales
      // with |x|: at x = 1000, 1.5 allows 1500 ulps. The division leaves an infinite error
      // infinite, so a wrong special result still fails.
      const Extended growth = function == ExtExp ? std::clamp(std::abs(x), 1.0L, 0x1p14L) : 1;
      const Extended error = Error(function(x), y) / growth;
      if (error > worst) worst = error, where = x;
    }
    EXPECT_LE(worst, ulps) << name << " at " << std::hexfloat << where;
  }
};

const std::vector<Extended> kOctants = {kExtPi / 64, kExtPi / 4, kExtPi / 2, kExtPi, 1001 * kExtPi, 1e8L * kExtPi};
// The last two are plus and minus ln 2^16385, where e^|x| / 2 reaches 2^16384 and sinh and cosh
// overflow.
const std::vector<Extended> kHyperbolicLimits = {26.166015625L, 11357.2165534747039L, -11357.2165534747039L};

const Subject kCircular[] = {
    {"Sin", ExtSin, mpfr_sin, 3.8, kOctants},
    {"Cos", ExtCos, mpfr_cos, 3.8, kOctants},
    {"PairSin", PairSin, mpfr_sin, 3.8, kOctants},
    {"PairCos", PairCos, mpfr_cos, 3.8, kOctants},
    {"Tan", ExtTan, mpfr_tan, 5.6, kOctants},
};

// The first two points of Exp are ln 2^16384 and ln 2^-16382, the ends of the normal results; at
// the third, e^x is 2^-16447, below the least subnormal.
const Subject kOthers[] = {
    {"Sqrt", ExtSqrt, mpfr_sqrt, 1.6, {}},
    {"Exp", ExtExp, mpfr_exp, 1.5, {11356.523406294144L, -11355.137111933024L, -11400.19167866942L}},
    {"Ln", ExtLn, mpfr_log, 20, {1, 0.96875L, 1.0625L}},
    {"Log1p", ExtLog1p, mpfr_log1p, 10, {-1}},
    {"Asin", ExtAsin, mpfr_asin, 2.2, {1, -1, 0.875L}},
    {"Acos", ExtAcos, mpfr_acos, 1, {1, -1, 0.875L}},
    {"Atan", ExtAtan, mpfr_atan, 1, {1}},
    {"Sinh", ExtSinh, mpfr_sinh, 0.51, kHyperbolicLimits},
    {"Cosh", ExtCosh, mpfr_cosh, 1.01, kHyperbolicLimits},
    {"PairSinh", PairSinh, mpfr_sinh, 1.01, kHyperbolicLimits},
    {"PairCosh", PairCosh, mpfr_cosh, 1.01, kHyperbolicLimits},
    {"Tanh", ExtTanh, mpfr_tanh, 2.5, {4.7L}},
    {"Asinh", ExtAsinh, mpfr_asinh, 4, {}},
    {"Acosh", ExtAcosh, mpfr_acosh, 2.8, {1, 1.25L}},
    {"Atanh", ExtAtanh, mpfr_atanh, 4.8, {1, -1}},
};

TEST(Ext, FunctionsKeepTheirBounds) {
  for (const Subject& subject : kCircular) subject.ExpectWithinBound(Samples(subject.points));
  for (const Subject& subject : kOthers) subject.ExpectWithinBound(Samples(subject.points));
}

// Powers of two try every window of 4/pi at every alignment, with no lower half of x to fill up a window that
// starts with zeros. The others lie next to multiples of pi/2; the first is the closest of all doubles.
TEST(Ext, HugeArgumentsAreReducedExactly) {
  std::vector<Extended> samples = {0x1.6ac5b262ca1ffp849L};
  // Doubling ends by overflow to infinity, after 2^16383 has been added.
  for (Extended x = 0x1p30L; std::isfinite(x); x *= 2) samples.push_back(x);
  Random random(false, 2);
  for (int i = 0; i < 4000; ++i) {
    Precise multiple;
    mpfr_const_pi(multiple, MPFR_RNDN);
    // The factor is n / 2 for an integer n up to 2^53, exact in a double, so the product is n pi /
    // 2 to 128 bits. Rounding that to 64 bits leaves an argument whose reduction cancels nearly
    // all leading bits.
    mpfr_mul_d(multiple, multiple, std::floor(random.Logarithmic(1, 0x1p53)) / 2, MPFR_RNDN);
    samples.push_back(multiple.Rounded());
  }
  for (const Subject& subject : kCircular) subject.ExpectWithinBound(samples);
}

TEST(Ext, Atan2KeepsItsBound) {
  Random random(false, 3);
  for (int i = 0; i < 40000; ++i) {
    const int exponent = i % 2 == 0 ? random.Integer(-16445, 16383) : random.OneOf({-16400, -8192, 0, 8192, 16380});
    // The reach is how many binades y may lie from x: 2 keeps the quotient near 1, while 30000
    // lets it overflow or underflow.
    const int reach = random.OneOf({2, 16, 90, 30000});
    const Extended x = InBinade(random, exponent);
    const Extended y = InBinade(random, std::clamp(exponent + random.Integer(-reach, reach), -16445, 16383));
    Precise angle;
    mpfr_atan2(angle, Precise(y), Precise(x), MPFR_RNDN);
    const bool flat = std::abs(angle.Rounded()) < 0x1p-12L;
    ASSERT_LE(Error(ExtAtan2(y, x), angle), flat ? 3.1 : 2.5) << std::hexfloat << y << ", " << x;
  }
}

// ---- Special values and flags ----

using Pattern = std::pair<std::uint16_t, std::uint64_t>;  // sign and exponent, significand

// The value fills 10 bytes and the rest is padding, so the two fields are copied out separately.
// Unlike ==, the patterns tell -0 from 0 and one NaN from another.
Pattern ToPattern(Extended x) {
  Pattern pattern;
  std::memcpy(&pattern.second, &x, 8);
  std::memcpy(&pattern.first, reinterpret_cast<const char*>(&x) + 8, 2);
  return pattern;
}

constexpr Extended kNan = -__builtin_nanl("");  // the default one
// The shared payload 5 makes a quieted kSignalling identical to kQuiet.
constexpr Extended kQuiet = __builtin_nanl("5"), kSignalling = __builtin_nansl("5");
constexpr unsigned kTiny = kUnderflow | kInexact, kHuge = kOverflow | kInexact;

// Flushing is on to show that nothing goes through SSE.
void ExpectResult(auto call, Extended expected, unsigned flags) {
  Extended result = 0;
  const Aftermath after = RunUnder(kFlushing, [&] { result = call(); });
  EXPECT_EQ(ToPattern(result), ToPattern(expected));
  // Subnormal operands raise the masked flag by themselves; the remaining flags must match
  // exactly.
  EXPECT_EQ(after.X87Flags() & ~kDenormalOperand, flags);
  EXPECT_EQ(after.SseFlags(), 0U);
  EXPECT_TRUE(after.Kept(kFlushing));
}

TEST(Ext, SpecialArguments) {
  const std::vector<Unary> odd = {ExtSin,  PairSin,  ExtTan,  ExtAsin,  ExtAtan,
                                  ExtSinh, PairSinh, ExtTanh, ExtAsinh, ExtAtanh};
  const std::vector<Unary> even = {ExtCos, PairCos, ExtCosh, PairCosh};
  const std::vector<Unary> neither = {ExtSqrt, ExtExp, ExtLn, ExtLog1p, ExtAcos, ExtAcosh};
  const std::vector<Unary> circular = {ExtSin, PairSin, ExtCos, PairCos, ExtTan};

  enum Mirror { kNone, kOdd, kEven };  // what the row says of -x
  // Rows with a NaN argument are mirrored as odd even for even functions, since the NaN keeps its
  // sign; the default NaN has one sign whatever x was, so its mirrored rows are even. The cosine
  // row for kLeast omits the pair functions, because they compute the sine too and its underflow
  // would show in the flags.
  const struct {
    std::vector<Unary> functions;
    Extended x, result;
    unsigned flags;
    Mirror mirror = kNone;
  } kRows[] = {
      {odd, kQuiet, kQuiet, 0, kOdd},
      {even, kQuiet, kQuiet, 0, kOdd},
      {neither, kQuiet, kQuiet, 0, kOdd},
      {odd, kSignalling, kQuiet, kInvalid, kOdd},
      {even, kSignalling, kQuiet, kInvalid, kOdd},
      {neither, kSignalling, kQuiet, kInvalid, kOdd},

      {odd, 0, 0, 0, kOdd},
      {odd, 0x1p-76L, 0x1p-76L, kInexact, kOdd},
      {odd, kLeast, kLeast, kTiny, kOdd},
      {even, 0, 1, 0, kEven},
      {even, 0x1p-76L, 1, kInexact, kEven},
      {{ExtCos, ExtCosh}, kLeast, 1, kInexact, kEven},
      {{ExtSqrt, ExtLog1p}, 0, 0, 0, kOdd},
      {{ExtLog1p}, kLeast, kLeast, kTiny, kOdd},
      {{ExtExp}, 0, 1, 0, kEven},
      {{ExtLn}, 0, -kInfinite, kDivideByZero, kEven},
      {{ExtAcos}, kLeast, kExtPi / 2, kInexact, kEven},

      {{ExtSqrt}, 4, 2, 0},
      {{ExtLn, ExtAcos, ExtAcosh}, 1, 0, 0},
      {{ExtAsin}, 1, kExtPi / 2, kInexact, kOdd},
      {{ExtAcos}, -1, kExtPi, kInexact},
      {{ExtAtan}, 1, kExtPi / 4, kInexact, kOdd},
      {{ExtAtanh}, 1, kInfinite, kDivideByZero, kOdd},
      {{ExtLog1p}, -1, -kInfinite, kDivideByZero},
      {{ExtSqrt, ExtLn, ExtAcosh}, -kLeast, kNan, kInvalid},
      {{ExtAsin, ExtAcos, ExtAtanh}, 1 + 0x1p-63L, kNan, kInvalid, kEven},
      {{ExtLog1p}, -2, kNan, kInvalid},
      {{ExtAcosh}, 1 - 0x1p-64L, kNan, kInvalid},

      {{ExtExp, ExtSinh, PairSinh, ExtCosh, PairCosh}, 11358, kInfinite, kHuge},
      {{ExtExp}, -11401, 0, kTiny},
      {{ExtTanh}, 32, 1, kInexact, kOdd},
      {{ExtSqrt, ExtExp, ExtLn, ExtLog1p, ExtAcosh}, kInfinite, kInfinite, 0},
      {{ExtSqrt, ExtLn, ExtLog1p, ExtAcosh}, -kInfinite, kNan, kInvalid},
      {{ExtExp}, -kInfinite, 0, 0},
      {circular, kInfinite, kNan, kInvalid, kEven},
      {{ExtAsin, ExtAcos, ExtAtanh}, kInfinite, kNan, kInvalid, kEven},
      {{ExtAtan}, kInfinite, kExtPi / 2, kInexact, kOdd},
      {{ExtSinh, PairSinh, ExtAsinh}, kInfinite, kInfinite, 0, kOdd},
      {{ExtCosh, PairCosh}, kInfinite, kInfinite, 0, kEven},
      {{ExtTanh}, kInfinite, 1, 0, kOdd},
  };
  for (const auto& row : kRows) {
    // The loop variable refers into the vector, because its address gives the index for the trace.
    for (const Unary& f : row.functions) {
      SCOPED_TRACE(testing::Message() << "row " << &row - kRows << ", function " << &f - row.functions.data());
      ExpectResult([&] { return f(row.x); }, row.result, row.flags);
      if (row.mirror == kNone) continue;
      ExpectResult([&] { return f(-row.x); }, row.mirror == kOdd ? -row.result : row.result, row.flags);
    }
  }
}

TEST(Ext, SpecialPointsOfAtan2) {
  // The product 3 * kExtPi may need rounding, so this angle is written out; the others divide
  // kExtPi by a power of two, which is exact.
  constexpr Extended kThreeQuarterPi = 2.35619449019234492884698L;
  // With y zero, the sign of x decides between 0 and pi, even when x is itself a zero. An angle of
  // zero raises no flag, while a multiple of pi is inexact.
  const struct {
    Extended y, x, angle;
    unsigned flags;
  } kRows[] = {
      {0, 0, 0, 0},
      {0, 1, 0, 0},
      {0, -0.0L, kExtPi, kInexact},
      {0, -1, kExtPi, kInexact},
      {kLeast, -0.0L, kExtPi / 2, kInexact},
      {kMax, kInfinite, 0, 0},
      {kMax, -kInfinite, kExtPi, kInexact},
      {kInfinite, -kMax, kExtPi / 2, kInexact},
      {kInfinite, kInfinite, kExtPi / 4, kInexact},
      {kInfinite, -kInfinite, kThreeQuarterPi, kInexact},
      {kLeast, kLeast, kExtPi / 4, kInexact},
      {kMax, -kMax, kThreeQuarterPi, kInexact},
      {0x1p-80L, 1, 0x1p-80L, kInexact},
      {kLeast, 1, kLeast, kTiny},
      {kQuiet, 0, kQuiet, 0},
      {kSignalling, kInfinite, kQuiet, kInvalid},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(testing::Message() << "row " << &row - kRows);
    ExpectResult([&] { return ExtAtan2(row.y, row.x); }, row.angle, row.flags);
    // Negating y negates the expected angle in every row, NaNs included, as the NaNs in the table
    // stand in y.
    ExpectResult([&] { return ExtAtan2(-row.y, row.x); }, -row.angle, row.flags);
  }
  // Here the NaN is in x, so negating y would not negate it, and the case stays out of the
  // mirrored table.
  ExpectResult([] { return ExtAtan2(kInfinite, kQuiet); }, kQuiet, 0);
}

}  // namespace
}  // namespace qrodk::test
