// The inverses of Erf, Erfc and CdfNorm.
//
// All three are erfinv(f) = f * Q(y), up to a constant factor, where y = 1 - |f| is the distance to the
// nearer end of the domain. Q grows only like sqrt(-ln y), so a few polynomials for each binade of y serve
// it. A function says how its argument gives f and y; an accuracy is a table of those polynomials.
#include <bit>

#include "frame/two_passes.h"
#include "numeric/abreast.h"
#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "numeric/gather.h"
#include "numeric/polynomial.h"
#include "numeric/reciprocal.h"
#include "special/erf_inv_tail.h"
#include "special/tables/erf_inv_32f.h"
#include "special/tables/erf_inv_64f.h"

namespace qrodk {
namespace {

// 2^-24 or 2^-53: the gap below 1, and the least y of the tables.
template <class T>
constexpr T kLeastY = std::numeric_limits<T>::epsilon() / 2;

// x cut to 12 or 26 bits, so that the product of two heads is exact.
template <class V>
V Head(V x) {
  constexpr int kDropped = Format<V>::kFractionBits / 2 + 1;
  return KeepBits(x, ~typename Format<V>::Word{0} << kDropped);
}

// ---- The functions ----

template <class V>
struct Reduced {
  V y, f;
  HiLo<V> exactF;  // f before it was rounded
};

// erfinv(x) = x * sqrt(pi) / 2 for |x| < kLeastY.
float SmallErfInv(float x) { return Narrow(Widen(x) * 0x1.c5bf891b4ef6bp-1); }

// The product is formed in two parts, scaled clear of the subnormals, and rounded once.
double SmallErfInv(double x) {
  constexpr double kSlopeHi = 0x1.c5cp-1;
  constexpr double kSlopeLo = -0x1.db92c4255618fp-19;
  constexpr double kScale = 0x1p256;
  constexpr double kLeastNormal = kSmallestNormal<double> * kScale;

  const double scaled = x * kScale;
  const double hi = kSlopeHi * Head(scaled);
  const double lo = kSlopeHi * (scaled - Head(scaled)) + kSlopeLo * scaled;
  if (!AbsBelow(hi + lo, kLeastNormal)) return (hi + lo) / kScale;

  // Added to the least normal number, the product rounds as a subnormal does and leaves that one's bits.
  const double bias = CopySign(kLeastNormal, x);
  const double head = Head((hi + lo) + bias);
  const double biased = head + ((hi - (head - bias)) + lo);
  return FromBits(Bits(biased) - Bits(kLeastNormal));
}

struct ErfInv {
  template <class V>
  static auto InRange(V x) {
    return AbsInRange(x, kLeastY<LaneType<V>>, 1);
  }

  template <class V>
  static Reduced<V> Reduce(V x) {
    return {.y = 1 - Abs(x), .f = x, .exactF = {Head(x), x - Head(x)}};
  }

  // What rounding took from y, which is inexact for |x| < 1/2.
  template <class V>
  static V YLo(const Reduced<V>& x) {
    return (1 - x.y) - Abs(x.f);
  }

  template <class T>
  static Outcome<T> OutOfRange(T x) {
    if (IsZero(x)) return x;
    if (AbsBelow(x, 1)) return SmallErfInv(x);
    if (Abs(x) == 1) return {CopySign(kInfinity<T>, x), qroStatusSingularityWarning};
    return {kDefaultNan<T>, qroStatusDomainWarning};
  }
};

// Denormals-are-zero would turn a subnormal float into 0, whose inverse is infinite.
double ExactDouble(float x) { return IsSubnormal(x) ? ToDouble(Signed(Bits(x))) * 0x1p-149 : Widen(x); }
double ExactDouble(double x) { return x; }

// A function on (0, End) that is erfinv(s - 1) for s = 2x / End, times the table's factor and maybe negated.
template <int End, bool Negated, double (*TailKernel)(double)>
struct InverseFromZero {
  template <class V>
  static auto InRange(V x) {
    return PositiveInRange(x, kLeastY<LaneType<V>> * End / 2, End);
  }

  template <class V>
  static Reduced<V> Reduce(V x) {
    const V s = End == 2 ? x : x + x;
    const V f = s - 1;
    return {.y = Min(2 - s, s), .f = f, .exactF = {Head(f), s - (Head(f) + 1)}};
  }

  template <class T>
  static Outcome<T> OutOfRange(T x) {
    constexpr T kAtEnd = Negated ? -kInfinity<T> : kInfinity<T>;
    if (IsZero(x)) return {-kAtEnd, qroStatusSingularityWarning};
    if (Bits(x) < Bits(T{End})) return static_cast<T>(TailKernel(ExactDouble(x)));
    if (x == End) return {kAtEnd, qroStatusSingularityWarning};
    return {kDefaultNan<T>, qroStatusDomainWarning};
  }
};

// erfcinv(x) = -erfinv(x - 1), and the normal quantile is sqrt 2 * erfinv(2p - 1).
using ErfcInv = InverseFromZero<2, true, ErfcInvTail_64f>;
using CdfNormInv = InverseFromZero<1, false, CdfNormInvTail_64f>;

// ---- The accuracies ----

// Q(t + tLo) as a head and the rest. Without a tLo, t is exact. The polynomial is that of row.c.
HiLo<F32x4> QuotientInTwoParts(const ErfInvRow_32f_A24<F32x4>& row, auto polynomial, F32x4 t, auto... tLo) {
  const F32x4 rise = row.c1Hi * Head(t);
  const F32x4 rest = polynomial((t + ... + tLo)) + row.c1Hi * ((t - Head(t)) + ... + tLo);
  const F32x4 hi = Head((rest + rise) + row.c0Hi);
  return {hi, ((row.c0Hi - hi) + rise) + rest};
}

template <class V>
HiLo<V> QuotientInTwoParts(const ErfInvRow_64f_A53<V>& row, auto polynomial, V t, auto... tLo) {
  const V whole = (t + ... + tLo);
  const V rise = row.c1Hi * Head(t);
  const V hi = Head(rise + row.c0Hi);
  return {hi, (((row.c0Hi - hi) + rise) + row.c1Hi * (whole - Head(t))) + polynomial(whole)};
}

// erfcinv(x) = -erfinv(x - 1), and f = x - 1: the rows of ErfInv with every coefficient negated. Negation is
// exact; made in the rows, it is rounded through every step as written, in a caller's directed mode too.
template <class Row, size_t N>
struct Rows {
  Row row[N];
};

template <class Row, size_t N>
constexpr Rows<Row, N> Negated(const Row (&table)[N]) {
  Rows<Row, N> negated{};
  for (size_t i = 0; i < N; ++i) {
    Row& row = negated.row[i] = table[i];
    for (auto& c : row.c) c = -c;
    if constexpr (requires { row.c0Hi; }) {
      row.c0Hi = -row.c0Hi;
      row.c1Hi = -row.c1Hi;
    }
  }
  return negated;
}

template <class Row, size_t N>
constexpr const Row (&RowsOf(const Row (&table)[N]))[N] {
  return table;
}
template <class Row, size_t N>
constexpr const Row (&RowsOf(const Rows<Row, N>& table))[N] {
  return table.row;
}

template <class Function, const auto& Source>
struct Inverse {
  static constexpr const auto& Table = RowsOf(Source);
  using T = std::remove_cvref_t<decltype(Table[0].c[0])>;
  using Pack = Vector<T, 4>;
  using Control = CallersControl;
  static constexpr int kBlock = 32 / sizeof(T);

  static constexpr unsigned kRowsPerBinade = std::size(Table) / std::numeric_limits<T>::digits;
  // The bits of y below those that choose the row.
  static constexpr int kOffsetBits = Format<T>::kFractionBits - std::countr_zero(kRowsPerBinade);
  static constexpr BitsType<T> kOffsetMask = (BitsType<T>{1} << kOffsetBits) - 1;
  static constexpr T kCentre = 1 + T{0.5} / kRowsPerBinade;

  // y is 1 in the middle of the domain, and may be 0 in a lane that failed the gate. The tables have neither.
  static auto RowNumber(Pack y) {
    constexpr T kGreatestY = 1 - kLeastY<T>;
    const Pack within = Min(Max(y, Splat<Pack>(kLeastY<T>)), Splat<Pack>(kGreatestY));
    return (Bits(kGreatestY) - Bits(within)) >> kOffsetBits;
  }

  static auto InRange(Pack x) { return Function::InRange(x); }

  static Pack Product(auto number, const Reduced<Pack>& x) {
    const auto row = Gather(Table, number);
    const Pack t = FromBits((Bits(x.y) & kOffsetMask) | Bits(T{1})) - kCentre;
    const auto polynomial = [&](auto u) { return HornerOfRows(u, Table, number); };
    if constexpr (requires { row.c0Hi; }) {
      HiLo<Pack> q;
      if constexpr (requires { Function::YLo(x); }) {
        q = QuotientInTwoParts(row, polynomial, t, Function::YLo(x) * InverseOfBinade(x.y));
      } else {
        q = QuotientInTwoParts(row, polynomial, t);
      }
      return q.hi * x.exactF.hi + (q.hi * x.exactF.lo + q.lo * x.f);
    } else {
      return polynomial(t) * x.f;
    }
  }

  static auto Begin(Pack x) { return RowNumber(Function::Reduce(x).y); }

  static Pack Finish(auto number, Pack x) { return Product(number, Function::Reduce(x)); }

  // The lanes that fail the gate compute on 0, so that they raise no invalid operation.
  static Pack Fast(Pack x) { return BothPasses<Inverse>(KeepIf(InRange(x), x)); }

  static Outcome<T> Elem(T x) { return IsNan(x) ? x * x : Function::OutOfRange(x); }
};

alignas(16) constexpr auto kErfcInvTable_32f_A11 = Negated(ErfInvTable_32f_A11);
alignas(16) constexpr auto kErfcInvTable_32f_A21 = Negated(ErfInvTable_32f_A21);
alignas(16) constexpr auto kErfcInvTable_32f_A24 = Negated(ErfInvTable_32f_A24);
alignas(16) constexpr auto kErfcInvTable_64f_A26 = Negated(ErfInvTable_64f_A26);
alignas(16) constexpr auto kErfcInvTable_64f_A50 = Negated(ErfInvTable_64f_A50);
alignas(16) constexpr auto kErfcInvTable_64f_A53 = Negated(ErfInvTable_64f_A53);

}  // namespace

// Largest errors:
//   32f_A11  1065 ulp, at 0x1.ffffc2p-2
//   32f_A21  3.182 ulp, at 0x1.fffd0ap-2
//   32f_A24  0.502 ulp, at 0x1.fc7742p-2
//   64f_A26  63803317 ulp, at -0x1p-1
//   64f_A50  2.119 ulp, at 0x1.7d293662603bcp-1
//   64f_A53  0.502 ulp, at 0x1.89bca732adf24p-2
QRODK_IMPLEMENT(ErfInv_32f_A11, PatchedTwoPasses<Inverse<ErfInv, ErfInvTable_32f_A11>>);
QRODK_IMPLEMENT(ErfInv_32f_A21, PatchedTwoPasses<Inverse<ErfInv, ErfInvTable_32f_A21>>);
QRODK_IMPLEMENT(ErfInv_32f_A24, PatchedTwoPasses<Inverse<ErfInv, ErfInvTable_32f_A24>>);
QRODK_IMPLEMENT(ErfInv_64f_A26, PatchedTwoPasses<Inverse<ErfInv, ErfInvTable_64f_A26>>);
QRODK_IMPLEMENT(ErfInv_64f_A50, PatchedTwoPasses<Inverse<ErfInv, ErfInvTable_64f_A50>>);
QRODK_IMPLEMENT(ErfInv_64f_A53, PatchedTwoPasses<Inverse<ErfInv, ErfInvTable_64f_A53>>);

// Largest errors:
//   32f_A11  1065 ulp, at 0x1.7ffffp0
//   32f_A21  3.050 ulp, at 0x1.04f592p-2
//   32f_A24  0.502 ulp, at 0x1.0152aap-2
//   64f_A26  63803317 ulp, at 0x1.8p0
//   64f_A50  2.405 ulp, at 0x1.31dd80f9fc9d3p-2
//   64f_A53  0.503 ulp, at 0x1.02c26175fd062p-1
QRODK_IMPLEMENT(ErfcInv_32f_A11, PatchedTwoPasses<Inverse<ErfcInv, kErfcInvTable_32f_A11>>);
QRODK_IMPLEMENT(ErfcInv_32f_A21, PatchedTwoPasses<Inverse<ErfcInv, kErfcInvTable_32f_A21>>);
QRODK_IMPLEMENT(ErfcInv_32f_A24, PatchedTwoPasses<Inverse<ErfcInv, kErfcInvTable_32f_A24>>);
QRODK_IMPLEMENT(ErfcInv_64f_A26, PatchedTwoPasses<Inverse<ErfcInv, kErfcInvTable_64f_A26>>);
QRODK_IMPLEMENT(ErfcInv_64f_A50, PatchedTwoPasses<Inverse<ErfcInv, kErfcInvTable_64f_A50>>);
QRODK_IMPLEMENT(ErfcInv_64f_A53, PatchedTwoPasses<Inverse<ErfcInv, kErfcInvTable_64f_A53>>);

// Largest errors:
//   32f_A11  829.746 ulp, at 0x1.3fffe8p-2
//   32f_A21  2.898 ulp, at 0x1.af683p-6
//   32f_A24  0.502 ulp, at 0x1.419014p-2
//   64f_A26  45115758 ulp, at 0x1p-2
//   64f_A50  2.497 ulp, at 0x1.e2874ca2eb0f9p-6
//   64f_A53  0.503 ulp, at 0x1.3f1fe41ec7699p-2
QRODK_IMPLEMENT(CdfNormInv_32f_A11, PatchedTwoPasses<Inverse<CdfNormInv, CdfNormInvTable_32f_A11>>);
QRODK_IMPLEMENT(CdfNormInv_32f_A21, PatchedTwoPasses<Inverse<CdfNormInv, CdfNormInvTable_32f_A21>>);
QRODK_IMPLEMENT(CdfNormInv_32f_A24, PatchedTwoPasses<Inverse<CdfNormInv, CdfNormInvTable_32f_A24>>);
QRODK_IMPLEMENT(CdfNormInv_64f_A26, PatchedTwoPasses<Inverse<CdfNormInv, CdfNormInvTable_64f_A26>>);
QRODK_IMPLEMENT(CdfNormInv_64f_A50, PatchedTwoPasses<Inverse<CdfNormInv, CdfNormInvTable_64f_A50>>);
QRODK_IMPLEMENT(CdfNormInv_64f_A53, PatchedTwoPasses<Inverse<CdfNormInv, CdfNormInvTable_64f_A53>>);

}  // namespace qrodk
