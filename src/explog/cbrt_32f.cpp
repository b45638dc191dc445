// The cube root, its reciprocal and its square in single precision.
#include "explog/cube_root.h"

namespace qrodk {
namespace {

// |x| = m * 2^(3q + s - 127) with m in [1, 2) and s in {0, 1, 2}, so that
// cbrt|x| = cbrt(m) * 2^((s - 127)/3) * 2^q.
struct Reduced {
  F32x4 m;
  U32x4 q, s;
};

Reduced Reduce(F32x4 x) {
  const auto [q, s] = DivideShort<3>(Bits(Abs(x)) >> 23);
  return {Significand(x), q, s};
}

constexpr double kCbrt2 = 0x1.428a2f98d728bp0;
constexpr double kCbrt4 = 0x1.965fea53d6e3dp0;

// 2^((s - 127)/3) and its reciprocal.
template <class T>
constexpr T kFactors[] = {T(kCbrt4 * 0x1p-43), 0x1p-42, T(kCbrt2 * 0x1p-42)};
template <class T>
constexpr T kInverseFactors[] = {T(kCbrt2 * 0x1p42), 0x1p42, T(kCbrt4 * 0x1p41)};

// y * 2^n and y / 2^n, where y and the result are normal.
F32x4 ScaleUp(F32x4 y, U32x4 n) { return FromBits(Bits(y) + (n << 23)); }
F32x4 ScaleDown(F32x4 y, U32x4 n) { return FromBits(Bits(y) - (n << 23)); }

// ---- Cbrt ----

// A Variant gives cbrt(m) * 2^((s - 127)/3), with a polynomial in single or in double precision.
template <class Variant>
struct Cbrt_32f : CbrtPower {
  using Control = RoundToNearest;
  using Pack = F32x4;
  static constexpr int kBlock = 8;

  static F32x4 Fast(F32x4 x) {
    const auto [m, q, s] = Reduce(x);
    return OrSign(ScaleUp(Variant::Unscaled(m, s), q), SignBit(x));
  }
};

// Largest error: 1299 ulp, at -0x1.d70672p86.
struct Cbrt_32f_A11 : Cbrt_32f<Cbrt_32f_A11> {
  static constexpr float kC[] = {0x1.1ac61p-1f, 0x1.2d1762p-1f, -0x1.4edfdp-3f, 0x1.7c2498p-6f};

  static F32x4 Unscaled(F32x4 m, U32x4 s) { return Horner(m, kC) * GatherSmall(kFactors<float>, s); }
};

// Largest error: 2.368 ulp, at -0x1.f89b08p-4.
struct Cbrt_32f_A21 : Cbrt_32f<Cbrt_32f_A21> {
  static constexpr float kC[] = {
      1.0f,           0x1.5554b2p-2f,  -0x1.c6d1a4p-4f, 0x1.f3f56p-5f, -0x1.35ee1cp-5f,
      0x1.5bb9e4p-6f, -0x1.1321c8p-7f, 0x1.a4fd4ep-10f};

  static F32x4 Unscaled(F32x4 m, U32x4 s) { return Horner(m - 1.0f, kC) * GatherSmall(kFactors<float>, s); }
};

// Largest error: 0.909 ulp, at 0x1.f54ddep17.
struct Cbrt_32f_A24 : Cbrt_32f<Cbrt_32f_A24> {
  static constexpr double kC[] = {0x1.b42648692af71p-2,  0x1.0e47e0eae9fa1p0,   -0x1.c7734539d8f25p-1,
                                  0x1.4a3f9820694dcp-1,  -0x1.4b881fc1aeeb2p-2, 0x1.abd8e9d19e871p-4,
                                  -0x1.3ed90f77a7b1ep-6, 0x1.a10607d4457d4p-10};

  static F32x4 Unscaled(F32x4 m, U32x4 s) {
    return Narrow(Horner(Widen(m), kC) * GatherSmall(kFactors<double>, s));
  }
};

// ---- InvCbrt ----

struct InvCbrt_32f : InvCbrtPower {
  using Control = RoundToNearestWithSubnormals;
  using Pack = F32x4;
  static constexpr int kBlock = 8;
};

// Largest error: 686.143 ulp, at 0x1.14471ap6.
struct InvCbrt_32f_A11 : InvCbrt_32f {
  // 1 / cbrt(m)
  static constexpr float kC[] = {0x1.abe756p0f, -0x1.2d3228p0f, 0x1.65c24p-1f, -0x1.c7a4eap-3f,
                                 0x1.d73a6ap-6f};

  static F32x4 Fast(F32x4 x) {
    const auto [m, q, s] = Reduce(x);
    return OrSign(ScaleDown(Horner(m, kC) * GatherSmall(kInverseFactors<float>, s), q), SignBit(x));
  }

  // A signalling NaN stays signalling.
  static Outcome<float> Special(float x) { return IsNan(x) ? x : InvCbrtPower::Special(x); }
};

// Newton's step from A11's result: y - (x * y^3 - 1) * y/3.
// Largest error: 1.331 ulp, at 0x1.1a130cp-9.
struct InvCbrt_32f_A21 : InvCbrt_32f_A11 {
  static F32x4 Fast(F32x4 x) {
    const F32x4 y = InvCbrt_32f_A11::Fast(x);
    return y - (((y * y) * x) * y - 1.0f) * (y * (1.0f / 3));
  }
};

// Largest error: 0.871 ulp, at -0x1.0735bp60.
struct InvCbrt_32f_A24 : InvCbrt_32f {
  // 1 / cbrt(m)
  static constexpr double kC[] = {0x1.06875c4b4938fp1,  -0x1.72244182a44c4p1,  0x1.02f6503f2b5c3p2,
                                  -0x1.f77bd2a84c7a9p1, 0x1.4da6802f9b5a3p1,   -0x1.28ba6ac8d2726p0,
                                  0x1.5365a036decd4p-2, -0x1.c3bf3ea4a9829p-5, 0x1.0a2ab3c7b388fp-8};

  static F32x4 Fast(F32x4 x) {
    const auto [m, q, s] = Reduce(x);
    const F64x4 unscaled = Horner(Widen(m), kC) * GatherSmall(kInverseFactors<double>, s);
    return OrSign(ScaleDown(Narrow(unscaled), q), SignBit(x));
  }
};

// ---- Pow2o3 ----

// Pow2o3 as the square of a variant of Cbrt.
template <class Cbrt>
struct SquaredCbrt : Pow2o3Power {
  using Control = RoundToNearest;
  using Pack = F32x4;
  static constexpr int kBlock = Cbrt::kBlock;

  static F32x4 Fast(F32x4 x) {
    const F32x4 root = Cbrt::Fast(Abs(x));
    return root * root;
  }
};

// Largest error: 2554 ulp, at 0x1.6a074ep-95.
using Pow2o3_32f_A11 = SquaredCbrt<Cbrt_32f_A11>;
// Largest error: 5.115 ulp, at -0x1.69a858p79.
using Pow2o3_32f_A21 = SquaredCbrt<Cbrt_32f_A21>;

// Squaring doubles the root's error, so the root has one more term than Cbrt's and is squared in double.
// Largest error: 0.621 ulp, at 0x1.64baacp-20.
struct Pow2o3_32f_A24 : Pow2o3Power {
  using Control = RoundToNearest;
  using Pack = F32x4;
  static constexpr int kBlock = 8;

  // cbrt(m)
  static constexpr double kC[] = {0x1.a21b4ba619c8fp-2,  0x1.27f133f57c1e7p0,   -0x1.230af60500361p0,
                                  0x1.fb424c42aeeb2p-1,  -0x1.3f149dbd8f66bp-1, 0x1.137dd809a24e8p-2,
                                  -0x1.3557c9fceabb1p-4, 0x1.96c59f19f1656p-7,  -0x1.db656e3a9157ep-11};

  static F32x4 Fast(F32x4 x) {
    const auto [m, q, s] = Reduce(x);
    const F64x4 root = Horner(Widen(m), kC) * GatherSmall(kFactors<double>, s);
    return ScaleUp(Narrow(root * root), 2 * q);
  }
};

// A block that fails the gate gets the cube root of A24, so the block width and the tail show in the results.
template <class Variant, class Careful>
using CarefulBlocks = GatedBlocks<PowerOfCbrt<Variant, Careful>, Tail::kSingly>;

}  // namespace

QRODK_IMPLEMENT(Cbrt_32f_A11, CarefulBlocks<Cbrt_32f_A11, Cbrt_32f_A24>);
QRODK_IMPLEMENT(Cbrt_32f_A21, CarefulBlocks<Cbrt_32f_A21, Cbrt_32f_A24>);
QRODK_IMPLEMENT(Cbrt_32f_A24, GatedBlocks<PowerOfCbrt<Cbrt_32f_A24>>);
QRODK_IMPLEMENT(InvCbrt_32f_A11, GatedBlocks<PowerOfCbrt<InvCbrt_32f_A11>>);
QRODK_IMPLEMENT(InvCbrt_32f_A21, GatedBlocks<PowerOfCbrt<InvCbrt_32f_A21>>);
QRODK_IMPLEMENT(InvCbrt_32f_A24, GatedBlocks<PowerOfCbrt<InvCbrt_32f_A24>>);
QRODK_IMPLEMENT(Pow2o3_32f_A11, CarefulBlocks<Pow2o3_32f_A11, SquaredCbrt<Cbrt_32f_A24>>);
QRODK_IMPLEMENT(Pow2o3_32f_A21, CarefulBlocks<Pow2o3_32f_A21, SquaredCbrt<Cbrt_32f_A24>>);
QRODK_IMPLEMENT(Pow2o3_32f_A24, GatedBlocks<PowerOfCbrt<Pow2o3_32f_A24>>);

}  // namespace qrodk
