// The cube root, its reciprocal and its square in double precision.
#include "explog/cube_root.h"
#include "explog/tables/cbrt_64f.h"
#include "frame/two_passes.h"
#include "numeric/double_double.h"

namespace qrodk {
namespace {

// |x| = 8^n * 2^k * c * (1 + r), where k is 0, 1 or 2 and c is the centre of the 32nd of [1, 2) that holds
// the significand, so that |r| <= 1/65. Then cbrt|x| = 2^n * cbrt(2^k * c) * cbrt(1 + r), and likewise the
// reciprocal.
struct Reduced {
  U32x4 n;
  F64x4 hi, lo;  // the table's value at 2^k * c
  F64x4 r;
};

// n, and the table's row for k and c.
struct Interval {
  U32x4 n, row;
};

Interval IntervalOf(F64x4 x) {
  // The exponent field and five fraction bits count intervals, 96 to each power of 8. The bias is 3 * 341.
  const auto [biased, row] = DivideShort<96>(AbsHighWord(x) >> 15);
  return {biased - 341, row};
}

Reduced Reduce(F64x4 x, Interval interval, const CbrtRow_64f<double>* table) {
  constexpr uint64_t kFiveFractionBits = 0xFFFF800000000000;
  constexpr uint64_t kHalfInterval = 0x0000400000000000;

  const auto row = Gather(table, interval.row);
  const F64x4 m = Significand(x);
  const F64x4 c = FromBits(Bits(KeepBits(m, kFiveFractionBits)) | kHalfInterval);
  return {.n = interval.n, .hi = row.hi, .lo = row.lo, .r = (m - c) * row.inverse};
}

// (hi + lo) * (1 + r * series(r)), with hi kept apart so that only the last sum rounds at full size.
HiLo<F64x4> Expand(const Reduced& x, const auto& series) {
  return {x.hi, Horner(x.r, series) * (x.hi * x.r) + x.lo};
}

// 2^n, with the sign of x if that is given.
F64x4 Scale(U32x4 n, F64x4 x = F64x4{}) { return FromWords((n + 1023) << 20 | (HighWord(x) & 0x80000000)); }

// (cbrt(1 + r) - 1) / r: the binomial series.
constexpr double kBinomial[] = {1.0 / 3,    -1.0 / 9,      5.0 / 81,      -10.0 / 243,
                                22.0 / 729, -154.0 / 6561, 374.0 / 19683, -935.0 / 59049};

// The first pass finds the interval, and the Variant has the Finish.
template <class Variant>
struct ByInterval {
  using Pack = F64x4;
  static constexpr int kBlock = 8;

  static Interval Begin(F64x4 x) { return IntervalOf(x); }
  static F64x4 Fast(F64x4 x) { return BothPasses<Variant>(x); }
};

// Largest error: 2.136 ulp, at 0x1.103a5fab292a8p-1022.
struct Cbrt_64f_A50 : CbrtPower, ByInterval<Cbrt_64f_A50> {
  using Control = RoundToNearestWithSubnormals;

  // (cbrt(1 + r) - 1) / r
  static constexpr double kC[] = {0x1.55555555555f1p-2, -0x1.c71c71c71d347p-4, 0x1.f9add36935873p-5,
                                  -0x1.511e8c911a96p-5, 0x1.ee8e4463c649dp-6,  -0x1.80b146062413p-6};

  static F64x4 Finish(Interval interval, F64x4 x) {
    const auto [n, hi, lo, r] = Reduce(x, interval, CbrtTable_64f);
    return (Horner(r, kC) * (hi * r) + hi) * Scale(n, x);
  }
};

// Largest error: 0.519 ulp, at 0x1.0fffffa395252p-1.
struct Cbrt_64f_A53 : CbrtPower, ByInterval<Cbrt_64f_A53> {
  using Control = RoundToNearestWithSubnormals;

  static F64x4 Finish(Interval interval, F64x4 x) {
    const Reduced reduced = Reduce(x, interval, CbrtTable_64f);
    const auto [hi, lo] = Expand(reduced, kBinomial);
    return (hi + lo) * Scale(reduced.n, x);
  }
};

// Largest error: 0.545 ulp, at 0x1.07fff94af09bep-3.
struct InvCbrt_64f : InvCbrtPower, ByInterval<InvCbrt_64f> {
  using Control = RoundToNearestWithSubnormals;

  // (1 / cbrt(1 + r) - 1) / r
  static constexpr double kC[] = {-0x1.5555555555555p-2, 0x1.c71c71c71c71cp-3,  -0x1.61f9add3c0ca3p-3,
                                  0x1.26fabb85d0196p-3,  -0x1.ff4c33f90ef5fp-4, 0x1.c67c9dd3d11bbp-4,
                                  -0x1.9b33ca7a65562p-4, 0x1.791d4f50a7b47p-4};

  static F64x4 Finish(Interval interval, F64x4 x) {
    const Reduced reduced = Reduce(x, interval, InvCbrtTable_64f);
    const auto [hi, lo] = Expand(reduced, kC);
    return (hi + lo) * Scale(-reduced.n, x);
  }
};

// Largest error: 5.963 ulp, at 0x1.103f74c5a9bc6p1.
struct Pow2o3_64f_A26 : Pow2o3Power, ByInterval<Pow2o3_64f_A26> {
  using Control = RoundToNearest;

  static F64x4 Finish(Interval interval, F64x4 x) {
    const F64x4 root = Cbrt_64f_A50::Finish(interval, Abs(x));
    return root * root;
  }
};

// With the root as h + l, where h^2 is exact, the square is h^2 + (l * h + l * (h + l)).
// Largest error: 0.534 ulp, at 0x1.100000004cc13p1.
struct Pow2o3_64f_A53 : Pow2o3Power, ByInterval<Pow2o3_64f_A53> {
  using Control = RoundToNearest;

  static F64x4 Finish(Interval interval, F64x4 x) {
    const Reduced reduced = Reduce(x, interval, CbrtTable_64f);
    const auto [hi, lo] = Expand(reduced, kBinomial);
    const auto [root, error] = FastTwoSum(hi, lo);
    const auto [h, rest] = SplitInHalves(root);
    const F64x4 l = error + rest;
    return (((h + l) * l + l * h) + h * h) * Scale(2 * reduced.n);
  }

  // -0 keeps its sign.
  static double Special(double x) { return IsZero(x) ? x : x * x; }
};

}  // namespace

QRODK_IMPLEMENT(Cbrt_64f_A50, TwoPasses<PowerOfCbrt<Cbrt_64f_A50>>);
QRODK_IMPLEMENT(Cbrt_64f_A53, TwoPasses<PowerOfCbrt<Cbrt_64f_A53>>);
QRODK_IMPLEMENT(InvCbrt_64f, TwoPasses<PowerOfCbrt<InvCbrt_64f>>);
QRODK_IMPLEMENT(Pow2o3_64f_A26, TwoPasses<PowerOfCbrt<Pow2o3_64f_A26>>);
QRODK_IMPLEMENT(Pow2o3_64f_A53, TwoPasses<PowerOfCbrt<Pow2o3_64f_A53>>);

}  // namespace qrodk
