// The sine, cosine and tangent of one double of any size.
#include "numeric/tabled_sine.h"
#include "trig/circular.h"
#include "trig/reduce_trig_arg.h"
#include "trig/tables/tangent.h"

namespace qrodk {
namespace {

constexpr double kTinyBound = 0x1p-252;  // below it, the powers of x in a series could underflow

// Tiny, infinite or a NaN.
bool IsUnusual(double x) { return !AbsInRange(x, kTinyBound, kInfinity<double>); }

// The sine or the tangent of such an x. A tiny one comes back as it is, but raises inexact.
double UnusualSine(double x) {
  if (!IsFinite(x)) return x - x;
  return IsZero(x) ? x : (0x1p55 * x - x) * 0x1p-55;
}

double UnusualCosine(double x) { return IsFinite(x) ? 1.0 - Abs(x) : x - x; }

// Below the bound, the reduction to a table's angle is accurate enough by itself.
TrigRemainder ReduceFrom(double bound, double x) {
  return AbsBelow(x, bound) ? TrigRemainder{0, x, 0.0} : ReduceTrigArg(x);
}

// An argument of any size, as quadrants and a TabledAngle.
class AnyAngle {
 public:
  explicit AnyAngle(double x) : AnyAngle(ReduceFrom(0x1p17, x)) {}

  SineTerms<double> Expand(uint32_t phase) const { return angle_.Expand(quadrant_ + phase); }

 private:
  explicit AnyAngle(TrigRemainder x) : quadrant_(x.quadrant), angle_(x.hi) { angle_.r.lo += x.lo; }

  uint32_t quadrant_;
  TabledAngle<16, double> angle_;
};

double Wave(double x, uint32_t phase) {
  const SineTerms<double> t = AnyAngle(x).Expand(phase);
  return t.head + (t.low + t.odd + t.even + t.error1 + t.error2);
}

// c[0] * r^2 + ... + c[13] * r^15, in short chains that run side by side.
double HigherTerms(double r, const double (&c)[14]) {
  const double r2 = r * r;
  const double r4 = r2 * r2;
  const auto pair = [&](int k) { return c[k + 1] * r + c[k]; };
  const auto fromFifth = [&](int k) { return (pair(k) + c[k + 2] * r2) * (r * r4); };
  const double lower = (pair(0) * r2 + c[2] * r4) + fromFifth(3);
  const double upper = ((pair(6) + pair(8) * r2) + c[10] * r4) + fromFifth(11);
  return lower + (r4 * r4) * upper;
}

// weight / w, where w is the distance of x from the nearest multiple of pi/2 and the weight is 0 or 1.
HiLo<double> PoleTerm(TrigRemainder x, double weight) {
  constexpr double kHalfPi[] = {0x1.921fb54444p0, -0x1.2e7b967674p-40, 0x1.8a2e03707344ap-81};
  constexpr double kHalfPiRoughly[] = {kHalfPi[0], kHalfPi[1] + kHalfPi[2]};
  // The heads of w and of 1/w have 35 and 18 bits, so that their product is exact.
  constexpr uint64_t kDistanceHead = ~uint64_t{0} << 18;
  constexpr uint64_t kInverseHead = ~uint64_t{0} << 35;

  const double n = NearestSteps(x.hi).value;
  const HiLo<double> w = SubtractStepsHiLo(x.hi, n, kHalfPi);
  const double wHead = KeepBits(SubtractSteps(x.hi, n, kHalfPiRoughly), kDistanceHead);
  const double wRest = (w.hi - wHead) + (w.lo + x.lo);

  const double inverse = 1.0 / wHead;
  const double head = KeepBits(weight * inverse, kInverseHead);
  return {head, (weight * inverse) * ((1.0 - wHead * head) - inverse * wRest)};
}

}  // namespace

double SinCore_64f(double x) { return IsUnusual(x) ? UnusualSine(x) : Wave(x, SinKernel::kPhase); }

double CosCore_64f(double x) { return IsUnusual(x) ? UnusualCosine(x) : Wave(x, CosKernel::kPhase); }

Both<double> SinCosCore_64f(double x) {
  if (IsUnusual(x)) return {UnusualSine(x), UnusualCosine(x)};
  const AnyAngle angle(x);
  const auto sum = [](SineTerms<double> t) {
    return t.head + (t.odd + t.even + t.low + t.error1 + t.error2);
  };
  return {sum(angle.Expand(SinKernel::kPhase)), sum(angle.Expand(CosKernel::kPhase))};
}

// tan(a + r) by its Taylor series at the nearest multiple a of pi/32. Near a pole, the series is that of what
// remains once the pole's own term is taken out.
double TanCore_64f(double x) {
  constexpr double kHalfPi[] = {0x1.921fb5444p0, 0x1.68c234c4cp-39, 0x1.98a2e03707345p-77};
  constexpr double kStep = 1.0 / 16;

  if (IsUnusual(x)) return UnusualSine(x);
  const TrigRemainder reduced = ReduceFrom(12800.0, x);
  const Rounded<double> k = NearestSteps(reduced.hi, kStep);
  const HiLo<double> r = SubtractStepsHiLo(reduced.hi, k.value, kHalfPi, kStep);
  const TangentRow<double>& row = TanPi32Table[(k.bits + 16 * reduced.quadrant) & 31];

  const HiLo<double> linear = FastTwoSum(r.hi * row.slopePower, r.hi * row.slopeRest);
  const double low = ((row.slopePower + row.slopeRest) * (r.lo + reduced.lo) + row.lo) + linear.lo;
  const HiLo<double> pole = PoleTerm(reduced, row.pole);
  const HiLo<double> head = FastTwoSum(row.hi - pole.hi, linear.hi);
  return head.hi + (((HigherTerms(r.hi, row.c) + low) + head.lo) - pole.lo);
}

}  // namespace qrodk
