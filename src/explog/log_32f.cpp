// The natural and the decimal logarithm in single precision.
#include "explog/log.h"

namespace qrodk {
namespace {

using namespace logarithm;

// log x = k * log 2 + log(1 + r), with 1 + r between sqrt(1/2) and sqrt(2) and no table.
template <class Variant>
struct ByPolynomial : Kernel<float> {
  static constexpr float kSqrtHalf = 0x1.6a09e6p-1f;

  static F32x4 Fast(F32x4 x) {
    const U32x4 aboveLowest = (Bits(x) - Bits(kSqrtHalf)) & Format<float>::kFractionMask;
    const F32x4 r = FromBits(Bits(kSqrtHalf) + aboveLowest) - 1.0f;
    return Horner(r, Variant::kSlope) * r + Exponent(x, kSqrtHalf) * Variant::kLogOf2;
  }

  static Outcome<float> Elem(float x) { return OnX87(Variant::X87LogOf2(), x); }
};

// Largest error: 976.956 ulp, at 0x1.e0faf2p-1.
struct Ln_32f_A11 {
  static constexpr auto& kSlope = kLnSlope_32f_A11;
  static constexpr float kLogOf2 = 0x1.62e43p-1f;
  static Extended X87LogOf2() { return x87::Ln2(); }
};

// Largest error: 968.188 ulp, at 0x1.dc7414p-1.
struct Log10_32f_A11 {
  // log10(1 + r) / r
  static constexpr float kSlope[] = {0x1.bcb35ep-2f, -0x1.bc2774p-3f, 0x1.2b54f2p-3f, -0x1.e4e7dap-4f,
                                     0x1.3c68b4p-4f};
  static constexpr float kLogOf2 = 0x1.344136p-2f;
  static Extended X87LogOf2() { return x87::Load(kLogOf2); }
};

// Largest error: 1.281 ulp, at 0x1.020176p0.
struct Ln_32f_A21 {
  static constexpr auto& kTable = LnTable_32f_A21;
  static constexpr float kLogOfE = 1.0f;
  static constexpr float kCurvature[] = {-0x1.00018p-1f, 0x1.555808p-2f};
  static constexpr bool kLowParts = true;
  static Extended X87LogOf2() { return x87::Ln2(); }
};

// Largest error: 1.758 ulp, at 0x1.fdfe82p-1.
struct Log10_32f_A21 {
  static constexpr auto& kTable = Log10Table_32f_A21;
  static constexpr float kLogOfE = 0x1.bcb7b2p-2f;
  static constexpr float kCurvature[] = {-0x1.bcba4cp-3f, 0x1.287d12p-3f};
  static constexpr bool kLowParts = true;
  static Extended X87LogOf2() { return x87::Log10Of2(); }
};

// Largest error: 0.567 ulp, at 0x1.f9ffd2p-1.
struct Ln_32f_A24 : Kernel<float> {
  static constexpr auto& kTable = LnTable_32f_A24;
  static constexpr float kScale = 1.0f;
  static constexpr HiLo<float> kLogOf2 = {0x1.62ep-1f, 0x1.0bfbe8p-15f};
  static constexpr uint32_t kHeadMask = 0xFFFFC000;  // 10 bits
  static auto Excess(auto r) { return Horner(r, kLnCurvature_32f_A24) * r * r; }

  // 1 - 2^-7 < x < 1 + 2^-6
  static auto NearOne(auto x) { return PositiveInRange(x, 0x1.fc0002p-1f, 0x1.04p0f); }

  static auto Formula(auto x, auto k) {
    const auto y = SplitLog<Ln_32f_A24>(x, k);
    return y.lo + y.hi;
  }

  static auto Fast(auto x) { return Formula(x, Exponent(x)); }

  static Outcome<float> Elem(float x) {
    if (InRange(x)) return Fast(x);
    if (IsNegative(x) || !IsSubnormal(x)) return OnX87(x87::Ln2(), x);

    // x * 2^23 by way of the bits, which denormals-are-zero cannot touch.
    const float normal = ToFloat(Signed(Bits(x))) * kSmallestNormal<float>;
    return Formula(normal, Exponent(normal) - 23.0f);
  }
};

// Largest error: 0.750 ulp, at 0x1.01d8bep0.
struct Log10_32f_A24 {
  static constexpr auto& kTable = Log10Table_32f_A24;
  static constexpr float kScale = 111.0f / 256;
  static constexpr HiLo<float> kLogOf2 = {0x1.4p-2f, -0x1.77d95ep-7f};
  static constexpr uint32_t kHeadMask = 0xFFFF8000;  // 9 bits
  static constexpr float kLowest = 0x1.7fp-1f;
  static constexpr float kLogOfNormaliser = 0x1.bb1dbcp2f;

  static auto Excess(auto r) {
    return Horner(r, 0x1.a7a6ccp-10f, -0x1.27af2ep0f, 0x1.c6a13ep0f, -0x1.8931dp1f) * r;
  }
};

}  // namespace

QRODK_IMPLEMENT(Ln_32f_A11, GatedBlocks<ByPolynomial<Ln_32f_A11>, Tail::kSingly>);
QRODK_IMPLEMENT(Ln_32f_A21, GatedBlocks<ByNearestPoint<float, Ln_32f_A21>>);
QRODK_IMPLEMENT(Ln_32f_A24, GatedBlocks<Ln_32f_A24>);
QRODK_IMPLEMENT(Log10_32f_A11, GatedBlocks<ByPolynomial<Log10_32f_A11>, Tail::kSingly>);
QRODK_IMPLEMENT(Log10_32f_A21, GatedBlocks<ByNearestPoint<float, Log10_32f_A21>>);
QRODK_IMPLEMENT(Log10_32f_A24, GatedBlocks<ByShortReciprocal<float, Log10_32f_A24>>);

}  // namespace qrodk
