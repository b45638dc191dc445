/*
 * Draws reproducible random arguments and holds the byte arrays for a call of one catalogued
 * function. Each draw goes through Random::Bits, which advances the one state, so adding or
 * reordering draws changes the numbers after it. Everyday picks a value per part from the
 * operation's range, and FillMixed then overwrites some parts with special patterns or extremes.
 * Batch keeps the parts as raw bytes of the function's precision and hands them to Invoke.
 */
#include <algorithm>
#include <limits>

#include "support/batch.h"

namespace qrodk::test {
namespace {

struct Range {
  double lo, hi;
};

// A row that gives one range uses it for both arguments.
struct EverydayRanges {
  std::string_view operation;
  Range first, second = first;
};

// Operations that are not listed take -100 to 100.
constexpr EverydayRanges kRealRanges[] = {
    {"Acos", {-1, 1}},      {"Acosh", {1, 100}},        {"Asin", {-1, 1}},    {"Atanh", {-1, 1}},
    {"CdfNorm", {-6, 6}},   {"CdfNormInv", {0, 1}},     {"Cosh", {-20, 20}},  {"Erf", {-4, 4}},
    {"ErfInv", {-1, 1}},    {"Erfc", {-4, 8}},          {"ErfcInv", {0, 2}},  {"Exp", {-20, 20}},
    {"Expm1", {-20, 20}},   {"InvSqrt", {0, 100}},      {"Ln", {0, 100}},     {"Log10", {0, 100}},
    {"Log1p", {-0.9, 100}}, {"Pow", {0, 100}, {-8, 8}}, {"Pow3o2", {0, 100}}, {"Powx", {0, 100}, {-8, 8}},
    {"Sinh", {-20, 20}},    {"Sqrt", {0, 100}},         {"Tanh", {-5, 5}},
};

EverydayRanges RangesOf(const Function& function) {
  // Functions with complex sources return here, before the table is searched, so its rows serve
  // real sources.
  if (function.SourceParts() == 2)
    return {{}, {-10, 10}, function.Operation().starts_with("Pow") ? Range{-3, 3} : Range{-10, 10}};
  for (const EverydayRanges& row : kRealRanges) {
    if (row.operation == function.Operation()) return row;
  }
  return {{}, {-100, 100}};
}

template <class T, class Bits>
Word SpecialWord(Random& random) {
  using Limits = std::numeric_limits<T>;
  const auto bits = [](T x) { return std::bit_cast<Bits>(x); };
  const Bits infinity = bits(Limits::infinity());
  // The smallest normal number has just the lowest exponent bit set. One less is therefore the
  // largest subnormal, and half of it is the top mantissa bit, which makes a NaN quiet: for float,
  // 0x7F800000 | 0x00400000 | 0x567 is 0x7FC00567.
  const Bits magnitudes[] = {
      0,
      1,
      bits(Limits::min()) - 1,
      bits(Limits::min()),
      bits(0.5),
      bits(1),
      bits(2),
      bits(Limits::max()),
      infinity,
      infinity | 0x1234,                            // a signalling NaN
      infinity | bits(Limits::min()) >> 1 | 0x567,  // a quiet one
  };
  const Bits magnitude = magnitudes[random.Bits() % std::size(magnitudes)];
  // Negative zero is the sign bit alone, so this sets the sign of a NaN too and leaves its payload
  // as it is.
  return random.Bits() % 2 == 0 ? magnitude : magnitude | bits(-T{0});
}

}  // namespace

std::uint64_t Random::Bits() {
  // The high half of a linear congruential generator, twice.
  const auto step = [this] { return (state_ = state_ * 6364136223846793005 + 1442695040888963407) >> 32; };
  // The first step is named because the operands of | have no fixed order of evaluation, and
  // compilers could swap the halves.
  const std::uint64_t high = step();
  return high << 32 | step();
}

// Needs lo <= hi. Integer(1, 6) adds a remainder of 0 to 5 to 1.
int Random::Integer(int lo, int hi) { return lo + static_cast<int>(Bits() % (hi - lo + 1)); }

double Random::Uniform(double lo, double hi) {
  // The 53 bits left by the shift fit a double exactly and scale to a fraction from 0 to just
  // below 1.
  return lo + (hi - lo) * (static_cast<double>(static_cast<std::int64_t>(Bits() >> 11)) * 0x1p-53);
}

double Random::Logarithmic(double lo, double hi) {
  // The patterns of positive doubles sort as the numbers do, and each normal binade has 2^52 of
  // them. From 1 to 4 there are two binades, equally likely; hi itself is left out. Equal bounds
  // would divide by zero.
  const Word first = std::bit_cast<Word>(lo);
  return std::bit_cast<double>(first + Bits() % (std::bit_cast<Word>(hi) - first));
}

double Random::EitherSign(double x) { return Bits() % 2 == 0 ? x : -x; }

double Random::OneOf(std::initializer_list<double> values) { return values.begin()[Bits() % values.size()]; }

// The smallest relative steps are below half an ulp, so x itself can come back after rounding; the
// largest are 1/16.
double Random::Near(double x) { return x + x * EitherSign(Logarithmic(Pick(0x1p-26, 0x1p-55), 0x1p-4)); }

double Random::Anything() {
  const double largest = Pick(std::numeric_limits<float>::max(), std::numeric_limits<double>::max());
  if (single) return EitherSign(Logarithmic(0x1p-149, largest));
  const double normal = Logarithmic(0x1p-1022, largest);
  // Subnormal doubles have no exponent of their own to pick evenly, so they are drawn as normal
  // numbers and scaled down. They span 52 binades against 2046 normal ones, about one in 40.
  return EitherSign(Integer(0, 39) == 0 ? Logarithmic(0x1p-52, 1) * 0x1p-1022 : normal);
}

Arguments Everyday(const Function& function, Random& random) {
  const EverydayRanges ranges = RangesOf(function);
  Arguments arguments{};
  for (int part = 0; part < function.ArgumentParts(); ++part) {
    const Range range = part < function.SourceParts() ? ranges.first : ranges.second;
    arguments[part] = random.Uniform(range.lo, range.hi);
  }
  return arguments;
}

// Keeps a reference to the function, which must be an element of kFunctions because Invoke finds
// the caller by its address.
Batch::Batch(const Function& function, int count)
    : function_(function),
      count_(count),
      srcParts_(function.SourceParts()),
      dstParts_(function.DestinationParts()),
      partSize_(function.PartSize()) {
  for (int k = 0; k < function.Sources(); ++k) src[k].resize(count * srcParts_ * partSize_);
  for (int k = 0; k < function.Destinations(); ++k) dst[k].resize(count * dstParts_ * partSize_);
}

void Batch::Set(int element, const Arguments& arguments) {
  for (int part = 0; part < function_.ArgumentParts(); ++part)
    Set(element, part, ToWord(function_, arguments[part]));
}

void Batch::FillMixed(Random& random, int oneIn) {
  for (int element = 0; element < count_; ++element) {
    Set(element, Everyday(function_, random));
    for (int part = 0; part < function_.ArgumentParts(); ++part) {
      // Each part is drawn on its own, so one element may get several special values or none. With
      // oneIn at 1 every part is replaced.
      if (random.Integer(1, oneIn) != 1) continue;
      const auto special = random.single ? SpecialWord<float, std::uint32_t> : SpecialWord<double, Word>;
      Set(element, part, random.Bits() % 2 == 0 ? special(random) : ToWord(function_, random.Anything()));
    }
  }
}

qroStatus Batch::Run(const Mode& mode) {
  qroStatus status = qroStatusOk;
  RunUnder(mode, [&] { status = Run(); });
  return status;
}

}  // namespace qrodk::test
