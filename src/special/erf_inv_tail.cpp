// erfcinv(y) = sqrt(v) * R(u), where v = -ln y and u = 1 / sqrt(v). R is smooth, and tends to 1 as y goes to
// 0. v, u and R are each carried as a short head and a rest, so that only the last sum rounds at full size.
#include <algorithm>

#include "numeric/arithmetic.h"
#include "numeric/double_double.h"
#include "numeric/logarithm.h"
#include "numeric/polynomial.h"
#include "special/erf_inv_tail.h"
#include "special/tables/erf_inv_tail.h"

namespace qrodk {
namespace {

using Pair = HiLo<double>;

// A head of about 17 bits, so that products of heads are exact, and the exact rest.
Pair Split(double x) {
  constexpr double kFactor = 0x3p35;
  const double hi = x * (kFactor + 1) - x * kFactor;
  return {hi, x - hi};
}

// -ln(x * 2^e)
Pair NegatedLn(double x, int e) {
  using logarithm::midpoint::kCurvature, logarithm::midpoint::kLn2, logarithm::midpoint::RowOf;

  if (IsSubnormal(x)) {
    x = Significand(x) - 1.0;  // x * 2^1022, even under denormals-are-zero
    e -= 1022;
  }
  const double k = logarithm::IntegerExponent(x) + e;

  const auto row = RowOf(x);
  const Pair m = Split(Significand(x));
  const double rHi = m.hi * row.reciprocal - 1.0;
  const double rLo = m.lo * row.reciprocal;
  const double r = rHi + rLo;
  const double r2 = r * r;
  const double excess = (Horner<2>(r, kCurvature) * r2 + Horner(r, kCurvature[0], kCurvature[1])) * r2;

  const Pair tabled = logarithm::TabledPart(k, kLn2, row);
  const Pair ln = Split(tabled.hi + rHi);
  return {-ln.hi, -(ln.lo + (tabled.lo + (rLo + excess)))};
}

// 1 / sqrt(v), by one Newton step on the quotient: u + u * (1 - u^2 * v) / 2.
Pair InvSqrt(Pair v) {
  const double vSum = v.hi + v.lo;
  const double rounded = 1.0 / Sqrt(vSum);
  const Pair u = Split(rounded);
  const double square = u.hi * u.hi;
  const double residual = (1.0 - square * v.hi) - (square * v.lo + (u.hi * u.lo + u.lo * rounded) * vSum);
  return {u.hi, u.lo + (residual * rounded) * 0.5};
}

// R(u), from the piece that begins at k/128.
Pair Quotient(const ErfInvTailRow<double>* table, Pair u) {
  constexpr int kFirst = 4, kLast = 31;
  const int k = std::clamp(static_cast<int>(128 * u.hi), kFirst, kLast);
  const auto& row = table[k - kFirst];
  const double offset = u.hi - k * 0x1p-7;

  // What the heads leave of the linear term, and all higher terms, by Estrin's scheme.
  const double t = offset + u.lo;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const auto cubic = [&](const double* c) { return Horner(t, c[2], c[3]) * t2 + Horner(t, c[0], c[1]); };
  const double rest = (cubic(row.c + 9) * (t4 * t4) + (cubic(row.c + 5) * t4 + cubic(row.c + 1))) * t;

  const double rise = row.c1Hi * offset;
  const double small = row.c1Hi * u.lo + row.c[0];
  const double hi = Split(row.c0Hi + (rise + small)).hi;
  return {hi, (((row.c0Hi - hi) + rise) + small) + rest};
}

// sqrt(v) * R(u), with sqrt(v) = u * v.
double FromLogarithm(const ErfInvTailRow<double>* table, Pair v) {
  const Pair u = InvSqrt(v);
  const Pair root = {u.hi * v.hi, u.hi * v.lo + u.lo * (v.hi + v.lo)};
  const Pair r = Quotient(table, u);
  return r.hi * root.hi + (r.hi * root.lo + r.lo * (root.hi + root.lo));
}

}  // namespace

double ErfcInvTail_64f(double x) { return FromLogarithm(ErfInvTailTable, NegatedLn(x, 0)); }

// -sqrt 2 * erfcinv(2p)
double CdfNormInvTail_64f(double p) { return -FromLogarithm(CdfNormInvTailTable, NegatedLn(p, 1)); }

}  // namespace qrodk
