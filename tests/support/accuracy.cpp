/*
 * Measures how far the functions are from MPFR and MPC references and keeps the worst error seen
 * of each. Register objects fill a registry, from which Groups builds one record per bound; it
 * therefore has to run after the registrations. Sample draws arguments and computes each reference
 * once for a whole group, then TryPoints runs every record's function on them in several
 * placements. The errors and statuses gather in the records, which Take merges and Failures turns
 * into text. Records point into the registry and own none of what they point to.
 */
#include <algorithm>
#include <cstdio>
#include <deque>
#include <stdexcept>

#include "support/accuracy.h"

namespace qrodk::test {
namespace {

// This is the significand of the x87 long double, so with that format mpfr_get_ld does not round a
// second time.
constexpr mpfr_prec_t kPrecision = 64;

// Owns one MPC number. Copying is deleted because two copies would share the same limbs and clear
// them twice.
struct Number {
  explicit Number(double re = 0, double im = 0) {
    mpc_init2(z, kPrecision);
    // A double has 53 bits, so the argument goes into 64 without rounding.
    mpc_set_d_d(z, re, im, MPC_RNDNN);
  }
  ~Number() { mpc_clear(z); }
  Number(const Number&) = delete;

  mpfr_ptr Re() { return mpc_realref(z); }
  mpfr_ptr Im() { return mpc_imagref(z); }

  mpc_t z;
};

// f(result, a, b), where a and b are the first and the last two parts of the arguments.
Reference Evaluate(auto f) {
  // The callable is captured by value because the returned reference outlives this call.
  return [f](const Arguments& x) -> Exact {
    // The result starts as zero, so a function that writes only the real part leaves a second part
    // of 0.
    Number result, a(x[0], x[1]), b(x[2], x[3]);
    f(result, a, b);
    return {mpfr_get_ld(result.Re(), MPFR_RNDN), mpfr_get_ld(result.Im(), MPFR_RNDN)};
  };
}

std::deque<Accuracy>& Registry() {
  // A local static exists by the first call, whatever order the test files' globals are
  // constructed in. A deque is used because push_back leaves its elements in place, and Groups
  // hands out their addresses.
  static std::deque<Accuracy> registry;
  return registry;
}

double ErrorAgainst(const Trial& trial, long double scale0, long double scale1) {
  const bool single = trial.function.Single();
  const double first = Ulps(single, trial.result[0], trial.exact[0], scale0);
  if (trial.function.ResultParts() == 1) return first;
  return std::max(first, Ulps(single, trial.result[1], trial.exact[1], scale1));
}

// With a margin at the lower end, where a result one ulp too small would be flushed.
bool AllNormal(const Function& function, const Arguments& x, const Exact& exact) {
  const double least = function.Single() ? 0x1p-126 : 0x1p-1022;
  const double most =
      function.Single() ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
  // Zero fails the lower limit, infinity the upper, and a NaN both comparisons, so none of them
  // counts as normal.
  const auto within = [most](long double v, double lo) { return std::abs(v) >= lo && std::abs(v) <= most; };
  return std::all_of(x.begin(), x.begin() + function.ArgumentParts(),
                     [&](double v) { return within(v, least); }) &&
         std::all_of(exact.begin(), exact.begin() + function.ResultParts(),
                     [&](long double v) { return within(v, 2 * least); });
}

struct Point {
  Arguments x;
  Exact exact;
};

// Adds to the record the errors of its function at all points, in batches of different make-up.
// Statuses are compared only in the default mode and only for the batches that hold a single
// point, where the expected one is known.
void TryPoints(Record& record, const std::vector<Point>& points, const Mode& mode) {
  const Function& function = *record.function;
  const auto note = [&](Batch& batch, int element, const Point& point) {
    Trial trial{function, mode, point.x, point.exact, {}};
    for (int k = 0; k < function.ResultParts(); ++k)
      trial.result[k] = ToDouble(function, batch.Result(element, k));
    record.Note(trial, record.bound->error);
  };

  // Functions of the excluded shape get only the batches below. The check for no points, which a
  // caller's mode can cause by filtering, avoids a batch of zero elements.
  if (function.shape != Shape::kSourceAndScalar && !points.empty()) {
    const int count = static_cast<int>(points.size());
    Batch all(function, count);
    for (int i = 0; i < count; ++i) all.Set(i, points[i].x);
    all.Run(mode);
    for (int i = 0; i < count; ++i) note(all, i, points[i]);
  }

  // With 17 elements, the first lies in a full block and the last is left over for blocks of 2, 4,
  // 8 or 16.
  Batch copies(function, 17), besideNan(function, 8);
  for (const Point& point : points) {
    for (int i = 0; i < 17; ++i) copies.Set(i, point.x);
    // The NaN sits right next to element 0, the one that is noted. Neither its result nor the
    // status may change because of it.
    for (int i = 0; i < 8; ++i) besideNan.Set(i, i == 1 ? Arguments{NAN, NAN, NAN, NAN} : point.x);
    const qroStatus expected =
        record.accuracy->status ? record.accuracy->status(function, point.x) : qroStatusOk;
    for (Batch* batch : {&copies, &besideNan}) {
      const qroStatus status = mode.Default() ? batch->Run() : batch->Run(mode);
      if (mode.Default()) record.NoteStatus(point.x, status, expected);
      note(*batch, 0, point);
    }
    note(copies, 16, point);
  }
}

}  // namespace

Reference Mpfr(MpfrUnary f) {
  return Evaluate([f](Number& y, Number& a, Number&) { f(y.Re(), a.Re(), MPFR_RNDN); });
}

Reference Mpfr(MpfrUnary first, MpfrUnary second) {
  return Evaluate([first, second](Number& y, Number& a, Number&) {
    first(y.Re(), a.Re(), MPFR_RNDN);
    second(y.Im(), a.Re(), MPFR_RNDN);
  });
}

// The two real arguments travel as the real and imaginary parts of `a`, which are x[0] and x[1].
Reference Mpfr(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
  return Evaluate([f](Number& y, Number& a, Number&) { f(y.Re(), a.Re(), a.Im(), MPFR_RNDN); });
}

Reference Mpc(int (*f)(mpfr_ptr, mpc_srcptr, mpfr_rnd_t)) {
  return Evaluate([f](Number& y, Number& a, Number&) { f(y.Re(), a.z, MPFR_RNDN); });
}

Reference Mpc(int (*f)(mpc_ptr, mpc_srcptr, mpc_rnd_t)) {
  return Evaluate([f](Number& y, Number& a, Number&) { f(y.z, a.z, MPC_RNDNN); });
}

Reference Mpc(int (*f)(mpc_ptr, mpc_srcptr, mpc_srcptr, mpc_rnd_t)) {
  return Evaluate([f](Number& y, Number& a, Number& b) { f(y.z, a.z, b.z, MPC_RNDNN); });
}

double Ulps(bool single, double result, long double exact, long double scale) {
  // This comes first because a NaN would pass through the subtraction and then compare false with
  // every bound.
  if (std::isnan(result) || std::isnan(exact)) return std::isnan(result) == std::isnan(exact) ? 0 : kInf;
  const long double beyond = single ? 0x1p128L : 0x1p1024L;
  // An infinite float result against an exact value of the greatest float becomes 2^128 less
  // (2^128 - 2^104), which is 1 ulp. An exact value beyond the range matches infinity with error
  // 0.
  const auto clamp = [beyond](long double v) { return std::clamp(v, -beyond, beyond); };
  // The exponent of one ulp: a scale of 1.5 gives 2^-23 for float. Clamping keeps the spacing at
  // 2^-149 for subnormal scales and for zero, whose ilogb is hugely negative.
  const int exponent = single ? std::clamp(std::ilogb(scale), -126, 127) - 23
                              : std::clamp(std::ilogb(scale), -1022, 1023) - 52;
  return static_cast<double>(std::ldexp(std::abs(clamp(result) - clamp(exact)), -exponent));
}

double PartwiseError(const Trial& trial) { return ErrorAgainst(trial, trial.exact[0], trial.exact[1]); }

// For an exact {1, 1000} in double both parts are measured in units of 2^-43, so the small part
// may be off by far more of its own ulps.
double NormwiseError(const Trial& trial) {
  const long double magnitude = std::hypot(trial.exact[0], trial.exact[1]);
  return ErrorAgainst(trial, magnitude, magnitude);
}

Register::Register(Accuracy accuracy) { Registry().push_back(std::move(accuracy)); }

void Record::Note(const Trial& trial, ErrorMeasure error) {
  const Worst seen{error(trial), trial.x};
  // The first exception that applies takes the trial, and it no longer counts towards `worst`.
  // Where exceptions overlap, their order decides.
  for (std::size_t k = 0; k < exceptions.size(); ++k) {
    if (exceptions[k]->applies(trial)) return worstOfException[k].Take(seen);
  }
  worst.Take(seen);
}

void Record::NoteStatus(const Arguments& x, qroStatus status, qroStatus expected) {
  if (status == expected || !wrongStatus.empty()) return;
  wrongStatus = "status " + std::to_string(status) + ", not " + std::to_string(expected) + ", at " +
                Describe(*function, x);
}

// Entries are matched by index, so both records must come from the same bound, with the same
// exceptions in the same order.
void Record::Take(const Record& other) {
  worst.Take(other.worst);
  for (std::size_t k = 0; k < exceptions.size(); ++k) worstOfException[k].Take(other.worstOfException[k]);
  if (wrongStatus.empty()) wrongStatus = other.wrongStatus;
}

std::string Record::Failures(double limit) const {
  std::string text;
  const auto add = [&](const std::string& what) { text += std::string(function->name) + ": " + what + "\n"; };
  const auto check = [&](const Worst& seen, double allowed) {
    if (seen.ulps <= allowed) return;
    add(std::to_string(seen.ulps) + " ulp, over " + std::to_string(allowed) + ", at " +
        Describe(*function, seen.x));
  };
  check(worst, limit);
  // An exception can only loosen the limit. With its default of infinity it cannot fail, not even
  // on an infinite error.
  for (std::size_t k = 0; k < exceptions.size(); ++k)
    check(worstOfException[k], std::max(limit, exceptions[k]->ulps));
  if (!wrongStatus.empty()) add(wrongStatus);
  return text;
}

std::vector<Group> Groups() {
  std::vector<Group> groups;
  for (const Accuracy& accuracy : Registry()) {
    for (const Bound& bound : accuracy.bounds) {
      const std::string name = std::string(accuracy.operation) + "_" + std::string(bound.variant);
      const Function* function = std::ranges::find(kFunctions, name, &Function::name);
      // Catches a misspelt variant, which would otherwise leave a function untested without
      // notice.
      if (function == std::end(kFunctions)) throw std::logic_error(name + " has a bound but is not exported");

      Record record{.accuracy = &accuracy, .function = function, .bound = &bound};
      for (const Exception& exception : accuracy.exceptions) {
        if (Matches(bound.variant, exception.variants)) record.exceptions.push_back(&exception);
      }
      // Kept parallel to `exceptions`; Note and Failures index both with the same k.
      record.worstOfException.resize(record.exceptions.size());

      const Record* last = groups.empty() ? nullptr : &groups.back().back();
      // Only the latest record is compared, so the bounds of one type must stand together. Erf's
      // six make two groups of three; alternating types would split them and compute references
      // again.
      if (!last || last->accuracy != &accuracy || last->function->type != function->type)
        groups.emplace_back();
      groups.back().push_back(record);
    }
  }
  return groups;
}

void Sample(Group& group, int count, std::uint64_t seed, const Mode& mode) {
  const Accuracy& accuracy = *group[0].accuracy;
  const Function& function = *group[0].function;
  // The same seed and count draw the same arguments again.
  Random random(function.Single(), seed);

  std::vector<std::function<Arguments(Random&)>> samplers(accuracy.hard.begin(), accuracy.hard.end());
  samplers.emplace_back([&](Random& r) { return Everyday(function, r); });
  samplers.emplace_back(accuracy.wide ? accuracy.wide : [](Random& r) -> Arguments {
    return {r.Anything(), r.Anything(), r.Anything(), r.Anything()};
  });

  for (const auto& sampler : samplers) {
    std::vector<Point> points;
    // Rounds the share up: with five samplers a count of 100 gives 20 draws each, and 101 gives
    // 21.
    for (std::size_t drawn = 0; drawn * samplers.size() < static_cast<std::size_t>(count); ++drawn) {
      Arguments x = sampler(random);
      // Rounding must come before the reference is computed, or that would belong to another
      // argument than the function receives. Parts the function does not take become zero.
      for (int k = 0; k < 4; ++k)
        x[k] = k < function.ArgumentParts() ? ToDouble(function, ToWord(function, x[k])) : 0;
      const Exact exact = accuracy.exact(x);
      // Points dropped here are not replaced, so a caller's mode may try fewer than `count`.
      if (mode.Default() || AllNormal(function, x, exact)) points.push_back({x, exact});
    }
    for (Record& record : group) TryPoints(record, points, mode);
  }
}

// Nothing is rounded here, so the arguments must already be values of the function's type, as
// those kept in a Worst by Sample are.
void Retry(Record& record, const std::vector<Arguments>& arguments) {
  std::vector<Point> points;
  for (const Arguments& x : arguments) points.push_back({x, record.accuracy->exact(x)});
  TryPoints(record, points, kDefaultMode);
}

// The number in the name counts correct bits, so the promise is 2 to the power of the bits it
// lacks: 24 - 11 = 13 and 53 - 26 = 27, while 21 of 24 and 50 of 53 both give 8.
double Promise(const Function& function) {
  switch (function.Accuracy()) {
    case 11: return 0x1p13;
    case 26: return 0x1p27;
    case 21:
    case 50: return 8;
    default: return 1;
  }
}

std::string Describe(const Function& function, const Arguments& x) {
  std::string text;
  for (int k = 0; k < function.ArgumentParts(); ++k) {
    char part[40];
    // Hex floats are exact, so a reported argument can be pasted into a test unchanged.
    std::snprintf(part, sizeof part, k == 0 ? "%a" : ", %a", x[k]);
    text += part;
  }
  return text;
}

}  // namespace qrodk::test
