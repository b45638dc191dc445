// Tables of special values, thresholds and worked examples:
//
//   const Cases kExpCases("Exp_32f_A(21|24)", {
//       {0.0, 1.0},
//       {Bits{0x42B17218}, kInf, qroStatusOverflowWarning},
//   });
//
// A row is the arguments, the results and the status. Several parts go in braces: {{x, y}, {re, im}, status}.
#pragma once

#include <source_location>

#include "support/accuracy.h"

namespace qrodk::test {

// A number is rounded to the function's type, and a result must then match it bit for bit. For the rest:
struct Bits {  // this bit pattern of the function's type
  Word word;
};
struct About {  // within the function's bound of this number
  long double value;
};
enum Nan {
  kAnyNan,
  kDefaultNan,     // negative, quiet, no payload
  kSignallingNan,  // positive, with a payload
  kQuietedNan,     // kSignallingNan with its quiet bit set
};

struct Value {
  enum Kind { kNumber, kBits, kAbout, kNan };

  Value(double x) : kind(kNumber), number(x) {}
  Value(Bits bits) : kind(kBits), word(bits.word) {}
  Value(About about) : kind(kAbout), number(about.value) {}
  Value(Nan nan) : kind(kNan), word(nan) {}

  Kind kind;
  long double number = 0;
  Word word = 0;
};

struct Values {
  Values(std::initializer_list<Value> list) : parts(list) {}
  template <std::convertible_to<Value> T>
  Values(T value) : parts{Value(value)} {}

  std::vector<Value> parts;
};

struct Case {
  Values arguments, results;
  qroStatus status = qroStatusOk;
};

// Where in an array each case is tried. Some results depend on it by design.
enum Placement : unsigned {
  kAlone = 1,        // an array of one
  kInBlock = 2,      // whole blocks of copies
  kAmongOthers = 4,  // at each position among everyday arguments, tail included
  kAnywhere = 7,
};

struct CaseOptions {
  unsigned placement = kAnywhere;
  Mode mode = kDefaultMode;
  // Flags that must be raised afterwards when the case runs alone, and flags that must not be.
  unsigned sseFlags = 0, notSseFlags = 0, x87Flags = 0;
};

// At namespace scope in a test file. `functions` is a regular expression.
struct Cases {
  Cases(std::string_view functions, std::vector<Case> cases, CaseOptions options = {},
        std::source_location where = std::source_location::current());
};

}  // namespace qrodk::test
