// The exported array functions as data, for the tests and the benchmark to walk.
#pragma once

#include <cstddef>
#include <string_view>

#include "qrodk.h"

namespace qrodk::test {

enum class Shape { kUnary, kComplexToReal, kRealToComplex, kTwoSources, kTwoDestinations, kSourceAndScalar };

struct Function {
  std::string_view name;  // "Exp_32f_A21"
  std::string_view type;  // "32f"
  Shape shape;

  constexpr std::string_view Operation() const { return name.substr(0, name.find('_')); }
  constexpr bool Single() const { return type[0] == '3'; }
  constexpr bool Complex() const { return type.size() == 4; }

  // The bits that the name promises; full precision if it has no suffix.
  constexpr int Accuracy() const {
    const std::string_view suffix = name.substr(name.size() - 4);
    return suffix.starts_with("_A") ? (suffix[2] - '0') * 10 + (suffix[3] - '0') : Single() ? 24 : 53;
  }

  // A scalar argument counts as a source.
  constexpr int Sources() const {
    return shape == Shape::kTwoSources || shape == Shape::kSourceAndScalar ? 2 : 1;
  }
  constexpr int Destinations() const { return shape == Shape::kTwoDestinations ? 2 : 1; }

  // A part is one float or double: a complex element has two.
  constexpr std::size_t PartSize() const { return Single() ? 4 : 8; }
  constexpr int SourceParts() const { return Complex() && shape != Shape::kRealToComplex ? 2 : 1; }
  constexpr int DestinationParts() const { return Complex() && shape != Shape::kComplexToReal ? 2 : 1; }
  constexpr int ArgumentParts() const { return Sources() * SourceParts(); }
  constexpr int ResultParts() const { return Destinations() * DestinationParts(); }
};

inline constexpr Function kFunctions[] = {
#define QRODK_EXPORT(name, shape, type, implementation) {#name, #type, Shape::k##shape},
#include "frame/exports.def"
};

// The arrays of a call. For a scalar argument src[1] points to its value.
struct Pointers {
  const void* src[2];
  void* dst[2];
};

// Whether the whole name matches the extended regular expression: "Exp_32f_A(21|24)".
bool Matches(std::string_view name, std::string_view pattern);

// Calls one of kFunctions in the library under test.
qroStatus Invoke(const Function& function, const Pointers& arrays, int len);

}  // namespace qrodk::test
