/*
 * Builds at compile time a table with one plain loop for each entry of kFunctions, in the same
 * order, and looks loops up in it. An operation's name is hashed to a key that selects a Plain
 * specialization, and LoopOf combines that with the element type and shape into an instance of
 * Loop. Only the call to a loop goes through a pointer.
 */
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <tuple>
#include <utility>

#include "plain.h"

namespace qrodk::test {
namespace {

// The shape is settled at compile time. y is dereferenced only for two sources or a scalar.
template <class In, Shape S, class F>
void Loop(const Pointers& arrays, int len) {
  const auto* x = static_cast<const In*>(arrays.src[0]);
  const auto* y = static_cast<const In*>(arrays.src[1]);
  if constexpr (S == Shape::kTwoSources) {
    auto* dst = static_cast<In*>(arrays.dst[0]);
    for (int i = 0; i < len; ++i) dst[i] = F{}(x[i], y[i]);
  } else if constexpr (S == Shape::kSourceAndScalar) {
    auto* dst = static_cast<In*>(arrays.dst[0]);
    // Read once, because dst has the same element type and a store through it could otherwise
    // force a reload of *y.
    const In value = *y;
    for (int i = 0; i < len; ++i) dst[i] = F{}(x[i], value);
  } else if constexpr (S == Shape::kTwoDestinations) {
    auto* dst1 = static_cast<In*>(arrays.dst[0]);
    auto* dst2 = static_cast<In*>(arrays.dst[1]);
    for (int i = 0; i < len; ++i) std::tie(dst1[i], dst2[i]) = F{}(x[i]);
  } else {
    // The result type can differ from In: Abs of std::complex<float> yields float, and CIS of
    // float yields std::complex<float>.
    auto* dst = static_cast<decltype(F{}(*x))*>(arrays.dst[0]);
    for (int i = 0; i < len; ++i) dst[i] = F{}(x[i]);
  }
}

template <class T>
std::pair<T, T> Split(T x) {
  T whole;
  const T fraction = std::modf(x, &whole);
  return {whole, fraction};
}

// An operation's name as a template argument.
constexpr std::size_t Key(std::string_view operation) {
  // "Ln" gives 76 * 131 + 110 = 10066; long names wrap. Two listed names with equal keys would
  // define one specialization twice and fail to compile.
  std::size_t key = 0;
  for (const char letter : operation) key = key * 131 + letter;
  return key;
}

// Each operation in plain C++, as a function object. T is the type of x and y.
template <std::size_t OperationKey>
struct Plain;

// y has a default so that Loop can call an operation with x alone. A catalogue operation without a
// line below leaves Plain incomplete, which stops the build.
#define PLAIN(operation, expression)                        \
  template <>                                               \
  struct Plain<Key(#operation)> {                           \
    template <class T>                                      \
    auto operator()(T x, [[maybe_unused]] T y = {}) const { \
      return expression;                                    \
    }                                                       \
  }

PLAIN(Abs, std::abs(x));
PLAIN(Acos, std::acos(x));
PLAIN(Acosh, std::acosh(x));
PLAIN(Add, x + y);
PLAIN(Arg, std::arg(x));
PLAIN(Asin, std::asin(x));
PLAIN(Asinh, std::asinh(x));
PLAIN(Atan, std::atan(x));
PLAIN(Atan2, std::atan2(x, y));
PLAIN(Atanh, std::atanh(x));
PLAIN(CIS, std::polar(T{1}, x));
PLAIN(Cbrt, std::cbrt(x));
// Uses erfc(-x / sqrt(2)) / 2, which is 1 / 2 at 0.
PLAIN(CdfNorm, std::erfc(x*(-std::numbers::sqrt2_v<T> / 2)) / 2);
PLAIN(Ceil, std::ceil(x));
PLAIN(Conj, std::conj(x));
PLAIN(Cos, std::cos(x));
PLAIN(Cosh, std::cosh(x));
PLAIN(Div, x / y);
PLAIN(Erf, std::erf(x));
PLAIN(Erfc, std::erfc(x));
PLAIN(Exp, std::exp(x));
PLAIN(Expm1, std::expm1(x));
PLAIN(Floor, std::floor(x));
PLAIN(Hypot, std::hypot(x, y));
PLAIN(Inv, 1 / x);
PLAIN(InvCbrt, 1 / std::cbrt(x));
PLAIN(InvSqrt, 1 / std::sqrt(x));
PLAIN(Ln, std::log(x));
PLAIN(Log10, std::log10(x));
PLAIN(Log1p, std::log1p(x));
PLAIN(Modf, Split(x));
PLAIN(Mul, (x * y));
PLAIN(MulByConj, (x * std::conj(y)));
PLAIN(NearbyInt, std::nearbyint(x));
PLAIN(Pow, std::pow(x, y));
// Squaring first suits either sign: -8 gives cbrt(64) = 4.
PLAIN(Pow2o3, std::cbrt((x * x)));
PLAIN(Pow3o2, (x * std::sqrt(x)));
PLAIN(Powx, std::pow(x, y));
PLAIN(Rint, std::rint(x));
PLAIN(Round, std::round(x));
PLAIN(Sin, std::sin(x));
// The sine comes first because Loop stores the pair's first member to dst[0].
PLAIN(SinCos, std::pair(std::sin(x), std::cos(x)));
PLAIN(Sinh, std::sinh(x));
PLAIN(Sqr, (x * x));
PLAIN(Sqrt, std::sqrt(x));
PLAIN(Sub, x - y);
PLAIN(Tan, std::tan(x));
PLAIN(Tanh, std::tanh(x));
PLAIN(Trunc, std::trunc(x));
// The standard library has no inverse error functions, so they are timed against erf itself.
PLAIN(ErfInv, std::erf(x));
PLAIN(ErfcInv, std::erf(x));
PLAIN(CdfNormInv, std::erf(x));

template <std::size_t Index>
constexpr PlainLoop LoopOf() {
  constexpr Function kFunction = kFunctions[Index];
  using Real = std::conditional_t<kFunction.Single(), float, double>;
  using In = std::conditional_t<kFunction.SourceParts() == 2, std::complex<Real>, Real>;
  return Loop<In, kFunction.shape, Plain<Key(kFunction.Operation())>>;
}

template <std::size_t... Index>
constexpr std::array<PlainLoop, sizeof...(Index)> Loops(std::index_sequence<Index...>) {
  return {LoopOf<Index>()...};
}

}  // namespace

PlainLoop PlainLoopFor(const Function& function) {
  static constexpr auto kLoops = Loops(std::make_index_sequence<std::size(kFunctions)>());
  // The index is the distance from the array's start, so function must refer to an element of
  // kFunctions itself, not to a copy.
  return kLoops[&function - kFunctions];
}

}  // namespace qrodk::test
