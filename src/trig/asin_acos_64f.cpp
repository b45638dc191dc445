// The inverse sine and cosine in double precision.
#include "numeric/inv_sqrt.h"
#include "trig/asin_acos.h"

namespace qrodk {
namespace {

struct Arc_64f {
  using Pack = F64x4;
  static constexpr double kFirstLarge = 0x1.0000000000001p-1;
};

// Largest error: 2.271 ulp, at 0x1.01fc786585f2p-1.
struct Asin_64f_A50 : Arc_64f {
  static constexpr double kC[] = {0x1.5555555555376p-3, 0x1.33333333719ebp-4,  0x1.6db6db406320ep-5,
                                  0x1.f1c72ceb416d5p-6, 0x1.6e89e3100fcf1p-6,  0x1.1c6ceb88ca473p-6,
                                  0x1.c6e8c410e2125p-7, 0x1.8f4faf7a28c4ap-7,  0x1.a6f70a989886bp-8,
                                  0x1.4354494f57a7p-6,  -0x1.0f34c39628e27p-6, 0x1.074ce2cbcc7dfp-5};

  static F64x4 Chord(F64x4 h) { return Sqrt(h + h); }
};

// Largest error: 3.243 ulp, at 0x1.243b83cee8cb4p-1.
struct Acos_64f_A50 : Asin_64f_A50 {
  static constexpr double kFirstLarge = 0.5;
  static constexpr double kC[] = {0x1.5555555556e3cp-3,  0x1.33333330711a8p-4, 0x1.6db6dd20120f3p-5,
                                  0x1.f1c697859c3e2p-6,  0x1.6e9769038be6dp-6, 0x1.1ba7cbc3f3a91p-6,
                                  0x1.d59ec6e98bfe2p-7,  0x1.31d56ba773964p-7, 0x1.2d892cc96efafp-6,
                                  -0x1.884789efb5918p-7, 0x1.03e5b5e516dfbp-5};
};

// Largest error of the sine: 0.845 ulp, at 0x1.0034e69ed0a9ep-1.
// Largest error of the cosine: 0.777 ulp, at 0x1.f6004cc7b881dp-2.
struct Arc_64f_A53 : Arc_64f {
  static constexpr double kC[] = {0x1.5555555555579p-3, 0x1.333333332dc42p-4, 0x1.6db6db724fe19p-5,
                                  0x1.f1c71a7cedd43p-6, 0x1.6e8be19f6199dp-6, 0x1.1c49bd43e63f7p-6,
                                  0x1.ca247eb6664e5p-7, 0x1.755bdefc292c9p-7, 0x1.622cb270118bp-7,
                                  0x1.d768b20a865acp-9, 0x1.6825c16316f03p-6, -0x1.5e9019191be85p-6,
                                  0x1.0d60d1986aec6p-5};
  static constexpr HiLo<double> kHalfPi = {0x1.921fb54442d18p0, 0x1.1a62633145c07p-54};
  static constexpr bool kEstimatesChord = false;

  // c = 2h / sqrt(2h), from an estimate y of the second factor.
  static F64x4 Estimate(F64x4 h) { return InvSqrtEstimate(h + h); }

  static HiLo<F64x4> Refine(F64x4 y, F64x4 h) {
    const HiLo<F64x4> parts = SplitAtHighWord(h + h);
    return RefineInvSqrt<5>(parts, y).Times(h + h, parts);
  }
};

// Here a NaN comes back quiet, and from the cosine with the other sign.
template <Arc Function>
struct Kernel_A53 : SplitArcKernel<Function, Arc_64f_A53> {
  static Outcome<double> Elem(double x) {
    if (IsNan(x)) return FlipSign(x + x, Function == Arc::kSine ? 0 : Format<double>::kSignMask);
    return SplitArcKernel<Function, Arc_64f_A53>::Elem(x);
  }
};

}  // namespace

QRODK_IMPLEMENT(Asin_64f_A50, ArcLoop<Arc::kSine, Asin_64f_A50>);
QRODK_IMPLEMENT(Asin_64f_A53, TwoPasses<Kernel_A53<Arc::kSine>, Tail::kSingly>);
QRODK_IMPLEMENT(Acos_64f_A50, ArcLoop<Arc::kCosine, Acos_64f_A50>);
QRODK_IMPLEMENT(Acos_64f_A53, TwoPasses<Kernel_A53<Arc::kCosine>, Tail::kSingly>);

}  // namespace qrodk
