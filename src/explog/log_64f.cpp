// The natural and the decimal logarithm in double precision.
#include "explog/log.h"

namespace qrodk {
namespace {

using namespace logarithm;

// Largest error: 3.147 ulp, at 0x1.007fffffffc6p0.
struct Ln_64f_A50 {
  static constexpr auto& kTable = LnTable_64f_A50;
  static constexpr double kLogOfE = 1.0;
  static constexpr double kCurvature[] = {-0x1.fffffffffcaaep-2, 0x1.55555555512c8p-2, -0x1.000035546c299p-2,
                                          0x1.999a0159da4b6p-3};
  static constexpr bool kLowParts = true;
  static Extended X87LogOf2() { return x87::Ln2(); }
};

// Largest error: 3.799 ulp, at 0x1.ffb66a4f97c7ap-1.
struct Log10_64f_A50 {
  static constexpr auto& kTable = Log10Table_64f_A50;
  static constexpr double kLogOfE = 0x1.bcb7b1526e50ep-2;
  static constexpr double kCurvature[] = {-0x1.bcb7b1526b6bbp-3, 0x1.287a7636f0131p-3, -0x1.bcb80df8c56d7p-4,
                                          0x1.63c6841b96ed4p-4};
  static constexpr bool kLowParts = true;
  static Extended X87LogOf2() { return x87::Log10Of2(); }
};

// A26 is A50 up to the cubic term. Near 1, where r is the whole result, a quadratic would leave 20 bits.
// Largest error of Ln: 18503440 ulp, at 0x1.008000000143dp0.
// Largest error of Log10: 14549785 ulp, at 0x1.007ffffffffefp0.
template <class A50>
struct Shortened : A50 {
  static constexpr double kCurvature[] = {A50::kCurvature[0], A50::kCurvature[1]};
  static constexpr bool kLowParts = false;
};

// Largest error: 0.582 ulp, at 0x1.003ffffffcb51p0.
struct Ln_64f_A53 {
  static constexpr auto& kTable = LnTable_64f_A53;
  static constexpr double kScale = 1.0;
  static constexpr HiLo<double> kLogOf2 = kLn2_64f;
  static constexpr uint64_t kHeadMask = kHighWordMask;
  static constexpr double kLowest = 0x1.7fcp-1;
  static constexpr double kLogOfNormaliser = 0x1.205966f2b4f12p5;

  static constexpr double kCurvature[] = {-0x1.ffffffffffca9p-2, 0x1.555555555512ap-2, -0x1.00000d588d052p-2,
                                          0x1.9999b39037e04p-3};
  static auto Excess(auto r) { return Horner(r, kCurvature) * r * r; }
};

// Largest error: 0.579 ulp, at 0x1.ffdce897421c3p-1.
struct Log10_64f_A53 {
  static constexpr auto& kTable = Log10Table_64f_A53;
  static constexpr double kScale = 111.0 / 256;
  static constexpr HiLo<double> kLogOf2 = {0x1.34413509f78p-2, 0x1.fef311f12b358p-46};
  static constexpr uint64_t kHeadMask = 0xFFFFFFFF80000000;  // 22 bits
  static constexpr double kLowest = 1.0;
  static constexpr double kLogOfNormaliser = 0x1.f4e9f6303263ep3;

  static constexpr double kSlope[] = {0x1.a7a6cbf2e4108p-10, -0x1.27af2dc77af28p0, 0x1.c6a02dc962e0fp0,
                                      -0x1.8930aac7d7c5p1, 0x1.6aba0f9751ec1p2};
  static auto Excess(auto r) { return Horner(r, kSlope) * r; }
};

}  // namespace

QRODK_IMPLEMENT(Ln_64f_A26, TwoPasses<ByNearestPoint<double, Shortened<Ln_64f_A50>>>);
QRODK_IMPLEMENT(Ln_64f_A50, TwoPasses<ByNearestPoint<double, Ln_64f_A50>>);
QRODK_IMPLEMENT(Ln_64f_A53, GatedBlocks<ByShortReciprocal<double, Ln_64f_A53>>);
QRODK_IMPLEMENT(Log10_64f_A26, TwoPasses<ByNearestPoint<double, Shortened<Log10_64f_A50>>>);
QRODK_IMPLEMENT(Log10_64f_A50, TwoPasses<ByNearestPoint<double, Log10_64f_A50>>);
QRODK_IMPLEMENT(Log10_64f_A53, GatedBlocks<ByShortReciprocal<double, Log10_64f_A53>>);

}  // namespace qrodk
