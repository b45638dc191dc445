// Powers in double precision: x^y = 2^w, where w = y * log2 x.
#include <algorithm>

#include "explog/pow.h"
#include "explog/tables/log.h"
#include "explog/tables/pow_64f.h"
#include "frame/two_passes.h"
#include "numeric/double_double.h"
#include "numeric/gather.h"
#include "numeric/polynomial.h"
#include "numeric/tables/powers_of_two.h"

namespace qrodk {
namespace {

// The polynomial of the first Terms coefficients.
template <size_t Terms, class V>
V Truncated(V x, const double* c) {
  if constexpr (Terms == 1) {
    return Splat<V>(*c);
  } else {
    return Truncated<Terms - 1>(x, c + 1) * x + *c;
  }
}

// ---- The logarithm ----

constexpr double kShortLog2E = 0x1.715474p0;  // L: 1 / ln 2, cut to 23 bits

// (log2(1 + u/L) - u) / u
constexpr double kLog2Series[] = {0x1.9c3a6966457eep-24, -0x1.62e4346694107p-2, 0x1.47fd462b3b816p-3,
                                  -0x1.550472a8bb463p-4, 0x1.7a334ddfc9f86p-5,  -0x1.b4ea0e9419f52p-6,
                                  0x1.03950cf599c56p-6};

// With x = 2^k * m, and t the table's reciprocal for the point nearest to m, m * t = L + u for a small u:
//
//   log2 x = (k + log2(L/t)) + log2(1 + u/L) = table + u + series.
template <class V>
struct Log2Terms {
  HiLo<V> table, u;
  V series;
};

// The terms for x / 2^lift, where x is positive and normal, with the series up to u^Degree.
template <size_t Degree, class V, size_t Rows>
Log2Terms<V> SplitLog2(V x, int lift, const LogRow<double> (&table)[Rows]) {
  constexpr uint32_t kBinade = 1 << 20;  // in a high word
  constexpr uint32_t kStep = kBinade / (Rows - 1);

  // From the point 1.5 on, k is one more and the table's logarithm one less: no cancellation just below 1.
  const auto k = Signed(HighWord(x) + kStep / 2 - HighWord(0.75)) >> 20;
  const auto row = Gather(table, (HighWord(x) % kBinade + kStep / 2) / kStep);

  const V m = Significand(x);
  const HiLo<V> parts = SplitInHalves(m);
  const V product = m * row.reciprocal;
  const V uHi = product - kShortLog2E;
  const V uLo = (parts.hi * row.reciprocal - product) + parts.lo * row.reciprocal;
  const V u = uHi + uLo;
  return {.table = {ToDouble(k - lift) + row.hi, row.lo},
          .u = {uHi, uLo},
          .series = u * Truncated<Degree>(u, kLog2Series)};
}

// ---- The product ----

// w = n + r, where n = e + j/128 is the nearest multiple of 1/128, so that 2^w = 2^e * 2^(j/128) * 2^r.
template <class V>
struct Reduced {
  V n;
  BitsType<V> e, j;
  V r, rLo{};  // rLo is what the rounding of r left out
};

template <class V>
Reduced<V> Reduce(V w) {
  const auto n = RoundByShifter(w, 0x1.8p45);
  return {.n = n.value, .e = n.bits >> 7, .j = n.bits & 127, .r = w - n.value};
}

template <class V>
Reduced<V> ReduceProduct(V log, V y) {
  return Reduce(y * log);
}

template <class V>
Reduced<V> ReduceProduct(HiLo<V> log, V y) {
  const HiLo<V> a = SplitInHalves(log.hi);
  const HiLo<V> b = SplitInHalves(y);
  const V rest = ((a.lo * b.lo + a.lo * b.hi) + a.hi * b.lo) + log.lo * y;

  const Reduced<V> head = Reduce(a.hi * b.hi);
  const HiLo<V> r = FastTwoSum(head.r, rest);
  return {head.n, head.e, head.j, r.hi, r.lo};
}

// ---- The exponential. All of these give 2^(j/128) * 2^r, which is 2^w without its factor 2^e. ----

// (2^r - 1) / r
constexpr double kExp2Series[] = {0x1.62e42fefa39efp-1, 0x1.ebfbdff82c58ep-3, 0x1.c6b08d704a0bfp-5,
                                  0x1.3b2ab6fba4e77p-7, 0x1.5d87fe78a6731p-10};

// 2^(j/128)
template <class V>
HiLo<V> TabledPower(Reduced<V> w) {
  return {Gather(PowerOfTwoTable_64f, w.j), Gather(PowerOfTwoRestTable_64f, w.j)};
}

// With the series up to r^Degree, and without the table's low part.
template <size_t Degree, class V>
V PlainExp2(Reduced<V> w) {
  return (Truncated<Degree>(w.r, kExp2Series) * w.r + 1.0) * TabledPower(w).hi;
}

// The excess over the table's high part, summed from the smallest terms up.
template <class V>
V Exp2Excess(Reduced<V> w) {
  const auto [c1, c2, c3, c4, c5] = kExp2Series;
  const auto [hi, lo] = TabledPower(w);
  const V r2 = w.r * w.r;
  return ((Horner(w.r, c4, c5) * (r2 * r2) * hi + lo) + Horner(w.r, c2, c3) * r2 * hi) + c1 * w.r * hi;
}

// The next two serve results near the underflow threshold. With p = 2^r - 1, they take the product of p and
// the table's high part in two pieces, and in four.
double Exp2InTwoPieces(Reduced<double> w) {
  const auto [hi, lo] = TabledPower(w);
  const HiLo<double> t = SplitAtHighWord(hi);
  const double p = Horner(w.r, kExp2Series) * w.r;
  return (t.hi * p + ((lo + lo * p) + hi)) + t.lo * p;
}

double Exp2InFourPieces(Reduced<double> w, double rLo) {
  const auto [hi, lo] = TabledPower(w);
  const HiLo<double> t = SplitAtHighWord(hi);
  const double slope = Horner(w.r, kExp2Series);
  const double p = slope * w.r;
  const double pHi = KeepBits(p, 0xFFFFFFFFFF000000);  // 29 bits
  const double pLo = slope * rLo + (p - pHi);
  return ((((lo + (p * lo + t.lo * pLo)) + pLo * t.hi) + t.lo * pHi) + pHi * t.hi) + hi;
}

// 2^w for -1075 <= n <= -1022. A head of five bits is exact in all but the last few binades, so that only the
// scaling of the rest rounds.
double SubnormalExp2(Reduced<double> w) {
  const auto scale = [&](double v) { return v * PowerOfTwo(w.e + 111) * 0x1p-111; };
  const HiLo<double> t = SplitByMask(TabledPower(w).hi, 0xFFFF000000000000);
  const HiLo<double> excess = SplitAtHighWord(Exp2Excess(w));
  return scale(t.hi) + scale((excess.lo + t.lo) + excess.hi);
}

// ---- The variants ----
//
// Each has a Log2, and three exponentials: Exp2 for blocks, ElemExp2 for single elements from
// n = kLeastOrdinary up, and TinyExp2 for the normal results below that.

constexpr double kFastLower = -964, kFastUpper = 1023;  // a block's n lie strictly between these

// The logarithm is one double.
// Largest error: 58656874 ulp, at (0x1.01ffffffffffep0, 0x1.5cf7d3d1c1408p16).
struct Pow_64f_A26 {
  static constexpr double kLeastOrdinary = kFastLower + 1.0 / 128;

  static auto Log2(auto x, int lift) {
    const auto [table, u, series] = SplitLog2<5>(x, lift, PowLog2Table_64f_A26);
    return (((table.hi + table.lo) + u.hi) + u.lo) + series;
  }

  static auto Exp2(auto w) { return PlainExp2<2>(w); }
  static double ElemExp2(Reduced<double> w) { return Exp2(w); }
  static double TinyExp2(Reduced<double> w) { return Exp2InTwoPieces(w); }
};

// The logarithm is two doubles, since its error is multiplied by y.
// Largest error: 2.563 ulp, at (0x1.00200000004fap0, 0x1.4d7a6ee0c8873p20).
struct Pow_64f_A50 {
  static constexpr double kLeastOrdinary = kFastLower + 1.0 / 128;

  template <class V>
  static HiLo<V> Log2(V x, int lift) {
    const auto [table, u, series] = SplitLog2<7>(x, lift, PowLog2Table_64f_A53);
    const HiLo<V> first = FastTwoSum(table.hi, u.hi);
    const HiLo<V> second = FastTwoSum(first.hi, u.lo);
    // Single elements add the low parts in another order, which can show in a result's last bit.
    const V lo = Scalar<V> ? ((table.lo + u.lo) + first.lo) + (first.hi - second.hi)
                           : (second.lo + first.lo) + table.lo;
    return FastTwoSum(second.hi, lo + series);
  }

  static auto Exp2(auto w) { return PlainExp2<5>(w); }
  static double ElemExp2(Reduced<double> w) { return Exp2(w); }
  static double TinyExp2(Reduced<double> w) { return Exp2InFourPieces(w, 0); }
};

// In a block only the last sum rounds at full size; a single element loses the table's low part.
// Largest error: 0.999 ulp, at (0x1.796ce9cb09a6p0, -0x1.ddf0ba21fcb82p10); 1.617 ulp for |y| beyond 100000,
// at (0x1.0020000000678p0, 0x1.60878e6dafb52p20).
struct Pow_64f_A53 : Pow_64f_A50 {
  static constexpr double kLeastOrdinary = kFastLower + 1;

  static auto Exp2(auto w) { return Exp2Excess(w) + TabledPower(w).hi; }

  static double ElemExp2(Reduced<double> w) {
    const double hi = TabledPower(w).hi;
    return hi * Horner(w.r, kExp2Series) * w.r + hi;
  }
};

// With a scalar exponent, A50 and A53 have the blocks of Pow_64f_A53, and keep the table's low part for
// single elements too. They differ in the order of their sums.
// Largest error: 1.955 ulp, at (0x1.002000000052bp0, -0x1.5898635a95059p20), which takes TinyExp2.
struct Powx_64f_A50 : Pow_64f_A53 {
  static double ElemExp2(Reduced<double> w) {
    const auto [c1, c2, c3, c4, c5] = kExp2Series;
    const auto [hi, lo] = TabledPower(w);
    const double higher = Horner(w.r, c4, c5) * (w.r * w.r) + Horner(w.r, c2, c3);
    return ((higher * hi * w.r * w.r + lo) + c1 * w.r * hi) + hi;
  }

  static double TinyExp2(Reduced<double> w) { return Exp2InTwoPieces(w); }
};

// Largest error: 0.999 ulp, at (0x1.796ce9cb09a6p0, -0x1.ddf0ba21fcb82p10); 1.186 ulp for |y| beyond 100000,
// at (0x1.0020000000678p0, 0x1.5f81f5f886e64p20).
struct Powx_64f_A53 : Pow_64f_A53 {
  static double ElemExp2(Reduced<double> w) { return Exp2(w); }
  static double TinyExp2(Reduced<double> w) { return Exp2InFourPieces(w, w.rLo); }
};

// ---- The kernel ----

template <class Variant>
double PowOfPositive(double x, double y) {
  const auto log = IsSubnormal(x) ? Variant::Log2(x * 0x1p52, 52) : Variant::Log2(x, 0);
  // A |y| of 2^64 takes even the neighbours of 1 out of range, and a larger one might overflow the product.
  const Reduced<double> w = ReduceProduct(log, std::clamp(y, -0x1p64, 0x1p64));

  if (w.n >= 1025) return kInfinity<double>;
  if (w.n < -1075) return 0.0;
  if (w.n <= -1022) return SubnormalExp2(w);
  if (w.n < Variant::kLeastOrdinary) return Variant::TinyExp2(w) * PowerOfTwo(w.e);
  if constexpr (std::is_same_v<Variant, Pow_64f_A26>) {
    // The formula's own error must not carry a finite result over the top.
    if (w.n >= kFastUpper) return PowOfPositive<Pow_64f_A50>(x, y);
  }
  // e may be 1024, and 2^1024 is not a double.
  return Variant::ElemExp2(w) * 2.0 * PowerOfTwo(w.e - 1);
}

template <class Variant>
struct Pow_64f {
  using Control = RoundToNearestWithSubnormals;  // operands and the parts of a tiny result may be subnormal
  using Pack = F64x4;
  static constexpr int kBlock = 4;

  static auto InRange(Pack x, Pack y) {
    const Mask32x4 nonzero = (AbsHighWord(y) | LowWord(y)) != 0;  // by its bits, so as to raise no flag
    return PositiveNormalLanes(x) & AbsBelow(y, kInfinity<double>) & nonzero;
  }

  static auto Begin(Pack x, Pack /*y*/) { return Variant::Log2(x, 0); }

  static Checked<Pack, Mask64x4> Finish(const auto& log, Pack /*x*/, Pack y) {
    const Reduced<Pack> w = ReduceProduct(log, y);
    return {Variant::Exp2(w) * PowerOfTwo(w.e), Greater(w.n, kFastLower) & Less(w.n, kFastUpper)};
  }

  static Outcome<double> Elem(double x, double y) { return PowElem(x, y, PowOfPositive<Variant>); }
};

template <class Variant>
using PowLoop = TwoPasses<Pow_64f<Variant>, Tail::kElem>;

}  // namespace

QRODK_IMPLEMENT(Pow_64f_A26, PowLoop<Pow_64f_A26>);
QRODK_IMPLEMENT(Pow_64f_A50, PowLoop<Pow_64f_A50>);
QRODK_IMPLEMENT(Pow_64f_A53, PowLoop<Pow_64f_A53>);
QRODK_IMPLEMENT(Powx_64f_A26, PowxLoop<PowLoop<Pow_64f_A26>, 2, 3, 4>);
QRODK_IMPLEMENT(Powx_64f_A50, PowxLoop<PowLoop<Powx_64f_A50>, 2, 3, 4>);
QRODK_IMPLEMENT(Powx_64f_A53, PowxLoop<PowLoop<Powx_64f_A53>, 2>);

}  // namespace qrodk
