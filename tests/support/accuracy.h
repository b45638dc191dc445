// What a test file says about an operation's accuracy, and the measuring that the tests and `make accuracy`
// do with it.
#pragma once

#include <mpc.h>
#include <mpfr.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "support/batch.h"

namespace qrodk::test {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The parts of a result to 64 bits: {y}, {re, im} or {first, second}.
using Exact = std::array<long double, 2>;
using Reference = std::function<Exact(const Arguments&)>;

// References from functions shaped like MPFR's and MPC's own. The result they are given has 64 bits.
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
Reference Mpfr(MpfrUnary f);
Reference Mpfr(MpfrUnary first, MpfrUnary second);
Reference Mpfr(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t));
Reference Mpc(int (*f)(mpfr_ptr, mpc_srcptr, mpfr_rnd_t));
Reference Mpc(int (*f)(mpc_ptr, mpc_srcptr, mpc_rnd_t));
Reference Mpc(int (*f)(mpc_ptr, mpc_srcptr, mpc_srcptr, mpc_rnd_t));

// One element, as a function computed it.
struct Trial {
  const Function& function;
  const Mode& mode;
  Arguments x;
  Exact exact;
  std::array<double, 2> result;
};

// |result - exact| in ulps of `scale`. An infinity counts as the power of two after the largest finite
// number; a NaN on one side only is an infinite error.
double Ulps(bool single, double result, long double exact, long double scale);

using ErrorMeasure = double (*)(const Trial&);
double PartwiseError(const Trial& trial);  // the worse of the parts, each in its own ulps
double NormwiseError(const Trial& trial);  // the same in ulps of the complex result's magnitude

struct Bound {
  std::string_view variant;  // what follows the operation in the name: "32f_A21"
  double ulps;               // the measured error and a small margin
  ErrorMeasure error = PartwiseError;
  const char* beyondPromise = nullptr;  // why `ulps` may exceed what the name promises; qrodk.h says so too
};

// Arguments for which some variants have another bound, or none. qrodk.h says so too.
struct Exception {
  std::string_view variants;  // a regular expression: "32f_A24", "64f_A(26|50)"
  const char* where;
  bool (*applies)(const Trial&);
  double ulps = kInf;
};

// Draws arguments; they are rounded to the function's type afterwards.
using Sampler = Arguments (*)(Random&);

struct Accuracy {
  std::string_view operation;
  Reference exact;
  // For functions of one real float, which are tried on every argument: the results in double precision.
  std::array<double (*)(double), 2> quick;
  // Besides everyday arguments: the whole range (by default Random::Anything in every part), and the hard
  // spots.
  Sampler wide = nullptr;
  std::vector<Sampler> hard;
  // The status of an element, in the default mode; by default qroStatusOk.
  qroStatus (*status)(const Function&, const Arguments&) = nullptr;
  std::vector<Bound> bounds;
  std::vector<Exception> exceptions;
  // The variants (a regular expression) that keep their bound under kFlushing. Under a mode of the caller's
  // the others need only not be grossly wrong. Both go for normal arguments with normal results.
  std::string_view keepBoundWhenFlushing;
};

// At namespace scope in a test file: const Register kExp({.operation = "Exp", ...});
struct Register {
  explicit Register(Accuracy accuracy);
};

// ---- Measuring ----

struct Worst {
  double ulps = 0;
  Arguments x{};

  void Take(const Worst& other) {
    if (other.ulps > ulps) *this = other;
  }
};

// What has been seen of one function.
struct Record {
  const Accuracy* accuracy;
  const Function* function;
  const Bound* bound;
  std::vector<const Exception*> exceptions;

  Worst worst;
  std::vector<Worst> worstOfException;
  std::string wrongStatus;  // the first

  void Note(const Trial& trial, ErrorMeasure error);
  void NoteStatus(const Arguments& x, qroStatus status, qroStatus expected);
  void Take(const Record& other);
  std::string Failures(double limit) const;  // empty if there are none
};

// Fresh records of the variants that share an operation and a type, and so can share references.
using Group = std::vector<Record>;
std::vector<Group> Groups();

// Tries `count` arguments, shared evenly among the kinds of sample: all in one array, and each in a block of
// its own copies, in the tail, and beside a NaN. Under any mode but the default only the normal ones count.
void Sample(Group& group, int count, std::uint64_t seed, const Mode& mode = kDefaultMode);

// Tries these arguments in the same ways, in the default mode.
void Retry(Record& record, const std::vector<Arguments>& arguments);

// The error that the function's name promises, in ulps.
double Promise(const Function& function);

// The arguments as hex floats.
std::string Describe(const Function& function, const Arguments& x);

}  // namespace qrodk::test
