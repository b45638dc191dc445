// qrodk: elementary functions on arrays, at the accuracy you ask for.
//
// A name is qros<Operation>_<element type>_<accuracy>. The accuracy is the number of correct bits:
//
//   32f, 32fc   A11: within 2^13 ulp   A21: within 8 ulp   A24: within 1 ulp
//   64f, 64fc   A26: within 2^27 ulp   A50: within 8 ulp   A53: within 1 ulp
//
// The few exceptions are stated with their functions.
//
// Arrays hold `len` elements and may start at any address. A destination may be the same array as a source of
// its type; unless a function says otherwise, it must not overlap one in any other way. The library keeps no
// state and allocates nothing, so any number of threads may call it at once. A function that needs its own
// rounding mode or precision sets it for the call and puts the caller's back.
//
// Under denormals-are-zero a subnormal argument may count as zero. These functions clear that mode for the
// call, and there it counts by its value: Exp_64f_A26 and A50; Ln_64f_A53, Log10_32f_A24 and Log10_64f_A53;
// Sqrt and InvSqrt at 32f_A24 and in 64f; Cbrt_64f and InvCbrt; Pow, Powx, Hypot and the complex Abs; Atan2
// at 32f_A21, 32f_A24 and in 64f, and Arg at 32fc_A21, 32fc_A24 and 64fc_A53; Tanh_64f_A53; Erf, Erfc and
// CdfNorm at 64f_A53; the complex Exp and Sqrt of 64fc, Ln_32fc_A24, and Ln_64fc at A50 and A53. Like every
// function that changes the SSE controls, they put the caller's register back whole, and with it the
// exception flags as they were: those raised during the call, a warning's included, are gone.
//
// A program that unmasks invalid, divide-by-zero or overflow should mask them around the calls. A warning of
// one of them traps at its element, and no result after it is written. Nor is the element's own in Div_32f,
// Div_64f_A53, Inv, Exp_32f_A21 and A24, Expm1, Ln but at 64f_A53, Log10 but at 32f_A24 and 64f_A53, and Sin,
// Cos, SinCos and Tan of 64f; nor, in Acos and Asin at 32f_A21, 64f_A26 and 64f_A50, any of its block of 16
// floats or 4 doubles. Near the ends of the exponent range, these also trap on an intermediate although the
// result is ordinary:
//
//   Hypot, and the complex Abs               x^2 + y^2, in a whole block
//   Atan2_32f_A21, Arg_32fc_A21              the product that tests the range of a block
//   Div_64f_A26 and A50                      the product that tests a block's divisors
//   Div_32fc_A11, Div_64fc_A26               the products with the divisor's conjugate
//   Pow and Powx of 32f, Pow of 64f          the exponent's product or scaling, where the result is 0
//   Erf_32f_A11, from |src| = 980.95 on      the polynomial in src^2
//   Exp_32fc_A11 and A21                     the reduction of e^re, where that is 0
//   Ln_32fc_A11 and A24, and Ln of 64fc      |z|^2, and the quotient of the angle where a part is 0
//   Pow of 32fc and 64fc                     ln |z|^2 of a zero base, and its product with the exponent
//   Sqrt_32fc_A11 and A21                    1 / sqrt(|z|^2), where a part is 0
#ifndef QRODK_H
#define QRODK_H

#if defined(_WIN32) && !defined(_WIN64)
#define QRO_CALL __stdcall
#else
#define QRO_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef float qro32f;
typedef double qro64f;

typedef struct qro32fc {
  qro32f re, im;
} qro32fc;

typedef struct qro64fc {
  qro64f re, im;
} qro64fc;

// After an error (negative) nothing has been read or written. After a warning (positive) every result has
// been written, and the code is that of the last element that carried one.
typedef int qroStatus;
enum {
  qroStatusOk = 0,
  qroStatusSizeError = -6,           // len is less than 1; tested first
  qroStatusNullPointerError = -8,    // an array is null
  qroStatusOverflowWarning = 12,     // a result is too large, and is an infinity
  qroStatusUnderflowWarning = 17,    // a result is too small to have full precision
  qroStatusSingularityWarning = 18,  // an argument lies at a pole
  qroStatusDomainWarning = 19        // an argument lies outside the function's domain
};

typedef struct qroLibVersion {
  int versionMajor;
  int versionMinor;
  int buildSeries;  // the build number that versionText shows
  int buildNumber;
  char cpuCode[4];  // the processor target
  const char* fileName;
  const char* versionText;
  const char* buildDateText;
} qroLibVersion;

// The library's constant version record; never null.
const qroLibVersion* QRO_CALL qrodkGetLibVersion(void);

// -----------------------------------------------------------------------------------------------------------
// Arithmetic.
// -----------------------------------------------------------------------------------------------------------

// src1 + src2, correctly rounded in the caller's rounding mode. Arrays may overlap in any way: the results
// are those of a loop in ascending order, except that 32fc, from the first 16-byte boundary of dst up to the
// last whole block of 8 parts, reads each group of 4 parts before it stores their sums. No warnings.
qroStatus QRO_CALL qrosAdd_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosAdd_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosAdd_32fc_A24(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAdd_64fc_A53(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);

// src1 - src2, as Add.
qroStatus QRO_CALL qrosSub_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosSub_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosSub_32fc_A24(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSub_64fc_A53(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);

// src1 * src2, as Add.
qroStatus QRO_CALL qrosMul_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosMul_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);

// src * src, as Add.
qroStatus QRO_CALL qrosSqr_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSqr_64f_A53(const qro64f* src, qro64f* dst, int len);

// |src|. A NaN keeps its sign. No warnings.
qroStatus QRO_CALL qrosAbs_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAbs_64f_A53(const qro64f* src, qro64f* dst, int len);

// src1 / src2. A zero divisor gives the IEEE quotient and the singularity warning. A quotient that overflows
// or underflows gives no warning. Over zero, a NaN warns only in 64f_A26 and 64f_A50, and an infinity in all
// but 64f_A53. A26 and A50 use the x87 unit, and are slower than A53 where division is fast.
// Under denormals-are-zero, 32f_A24 and 64f_A53 take a subnormal divisor as a zero, and the others take its
// value. 32f_A24 then warns except among the last len % 4 elements, and 64f_A53 only for the last element of
// an odd len.
qroStatus QRO_CALL qrosDiv_32f_A11(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosDiv_32f_A21(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosDiv_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosDiv_64f_A26(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosDiv_64f_A50(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosDiv_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);

// 1 / src. Zero gives an infinity and the singularity warning. In 64f_A26 and 64f_A50 neighbours share a
// division, so the last bits of a result depend on them. Under denormals-are-zero, 32f_A24 and the 64f
// variants take a subnormal as a zero and give an infinity; 32f_A24 then warns except among the last len % 4
// elements.
qroStatus QRO_CALL qrosInv_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInv_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInv_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInv_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosInv_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosInv_64f_A53(const qro64f* src, qro64f* dst, int len);

// The complex conjugate. No warnings.
qroStatus QRO_CALL qrosConj_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosConj_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The complex product src1 * src2. No warnings. An infinite part is not treated apart: (Inf, 0) * (1, 0) is
// (Inf, NaN).
// A11 and A26 use the plain formula, unscaled. Their error is relative to the result's magnitude, not to each
// part, and they cover half the exponent range: magnitudes from 2^-63 to 2^63 (A26: 2^-511 to 2^511) are
// safe. With denormals-are-zero set they also lose any term that is subnormal.
// The others are accurate in each part over the whole range, and follow the caller's rounding mode and
// flush-to-zero. In A50 and A53 an element with a zero or extreme part is rounded to nearest regardless, and
// can change its neighbour's last bit; and flush-to-zero costs a cancelling part its own accuracy where
// |src1| * |src2| < 2^-900.
qroStatus QRO_CALL qrosMul_32fc_A11(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosMul_32fc_A21(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosMul_32fc_A24(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosMul_64fc_A26(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosMul_64fc_A50(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosMul_64fc_A53(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);

// src1 * conj(src2), as the complex Mul.
qroStatus QRO_CALL qrosMulByConj_32fc_A11(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosMulByConj_32fc_A21(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosMulByConj_32fc_A24(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosMulByConj_64fc_A26(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosMulByConj_64fc_A50(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosMulByConj_64fc_A53(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);

// The complex quotient src1 / src2, with the ranges and the kinds of error of the complex Mul. No warnings:
// a divisor that is zero or infinite gives (NaN, NaN) and qroStatusOk. A53 is within 1.05 ulp, and within 2.5
// ulp in a part that cancels to below 2^-1016.
qroStatus QRO_CALL qrosDiv_32fc_A11(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosDiv_32fc_A21(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosDiv_32fc_A24(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosDiv_64fc_A26(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosDiv_64fc_A50(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosDiv_64fc_A53(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);

// -----------------------------------------------------------------------------------------------------------
// Rounding to integral values. The results are exact, and none of these functions warns.
// -----------------------------------------------------------------------------------------------------------

// Toward +Inf.
qroStatus QRO_CALL qrosCeil_32f(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCeil_64f(const qro64f* src, qro64f* dst, int len);

// Toward -Inf.
qroStatus QRO_CALL qrosFloor_32f(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosFloor_64f(const qro64f* src, qro64f* dst, int len);

// Toward zero.
qroStatus QRO_CALL qrosTrunc_32f(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTrunc_64f(const qro64f* src, qro64f* dst, int len);

// To the nearest integer, halves away from zero.
qroStatus QRO_CALL qrosRound_32f(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosRound_64f(const qro64f* src, qro64f* dst, int len);

// In the caller's rounding mode.
qroStatus QRO_CALL qrosRint_32f(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosRint_64f(const qro64f* src, qro64f* dst, int len);

// The same as Rint: it too raises the inexact flag.
qroStatus QRO_CALL qrosNearbyInt_32f(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosNearbyInt_64f(const qro64f* src, qro64f* dst, int len);

// The integral part to dst1 and the fractional part to dst2, both with the sign of src.
qroStatus QRO_CALL qrosModf_32f(const qro32f* src, qro32f* dst1, qro32f* dst2, int len);
qroStatus QRO_CALL qrosModf_64f(const qro64f* src, qro64f* dst1, qro64f* dst2, int len);

// -----------------------------------------------------------------------------------------------------------
// Exponentials, logarithms, powers and roots.
// -----------------------------------------------------------------------------------------------------------

// e^src. A finite argument whose result is infinite gives the overflow warning; one whose result is subnormal
// or zero gives the underflow warning.
qroStatus QRO_CALL qrosExp_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosExp_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosExp_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosExp_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosExp_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosExp_64f_A53(const qro64f* src, qro64f* dst, int len);

// e^src - 1, accurate near zero too, computed in the caller's rounding mode. Overflow warns. 64f_A53 is
// within 1.05 ulp.
qroStatus QRO_CALL qrosExpm1_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosExpm1_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosExpm1_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosExpm1_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosExpm1_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosExpm1_64f_A53(const qro64f* src, qro64f* dst, int len);

// The natural logarithm. Zero gives -Inf and the singularity warning; a negative argument gives a NaN and the
// domain warning. In A11 a block of eight elements that holds anything but positive normal numbers is
// computed more exactly, so a result may depend on its neighbours.
qroStatus QRO_CALL qrosLn_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLn_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLn_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLn_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosLn_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosLn_64f_A53(const qro64f* src, qro64f* dst, int len);

// The decimal logarithm, with the warnings of Ln and the same remark on A11.
qroStatus QRO_CALL qrosLog10_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLog10_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLog10_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLog10_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosLog10_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosLog10_64f_A53(const qro64f* src, qro64f* dst, int len);

// ln(1 + src), accurate near zero too. -1 gives -Inf and the singularity warning; less gives a NaN and the
// domain warning. The three accuracies give the same results, and are fastest for arguments from 2 to 2^55.
// They compute in the caller's rounding mode. A53 errs by up to 1.52 ulp for 2^-6 <= |src| < 0.0713.
qroStatus QRO_CALL qrosLog1p_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLog1p_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLog1p_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosLog1p_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosLog1p_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosLog1p_64f_A53(const qro64f* src, qro64f* dst, int len);

// The square root. A negative argument gives a NaN and the domain warning; -0 gives -0. No variant is always
// correctly rounded. The bits of Sqrt, InvSqrt, Pow3o2 and Hypot may differ between processors.
qroStatus QRO_CALL qrosSqrt_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSqrt_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSqrt_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSqrt_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosSqrt_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosSqrt_64f_A53(const qro64f* src, qro64f* dst, int len);

// 1 / sqrt(src). Zero gives an infinity of its sign and the singularity warning; a negative argument gives a
// NaN and the domain warning. 32f_A24 is within 1.05 ulp, and in each whole block of 8 elements it counts the
// zeros as coming before the negative arguments.
qroStatus QRO_CALL qrosInvSqrt_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInvSqrt_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInvSqrt_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInvSqrt_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosInvSqrt_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosInvSqrt_64f_A53(const qro64f* src, qro64f* dst, int len);

// The cube root, of either sign. No warnings. In 32f_A11 and 32f_A21 the last bits of Cbrt and Pow2o3 depend
// on whether a zero, a subnormal, an infinity or a NaN stands nearby.
qroStatus QRO_CALL qrosCbrt_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCbrt_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCbrt_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCbrt_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCbrt_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCbrt_64f_A53(const qro64f* src, qro64f* dst, int len);

// 1 / cbrt(src), for either sign. Zero gives an infinity of its sign and the singularity warning.
qroStatus QRO_CALL qrosInvCbrt_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInvCbrt_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInvCbrt_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosInvCbrt_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosInvCbrt_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosInvCbrt_64f_A53(const qro64f* src, qro64f* dst, int len);

// src^(2/3), the square of the cube root, for either sign. No warnings. -0 gives -0 in 64f_A50 and 64f_A53,
// and +0 in the others.
qroStatus QRO_CALL qrosPow2o3_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow2o3_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow2o3_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow2o3_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosPow2o3_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosPow2o3_64f_A53(const qro64f* src, qro64f* dst, int len);

// src^(3/2). A negative argument gives a NaN and the domain warning. A result that overflows or underflows
// gives no warning. -0 gives -0 in A11 and A26; in the others the zero's sign depends on the neighbours.
qroStatus QRO_CALL qrosPow3o2_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow3o2_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow3o2_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow3o2_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosPow3o2_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosPow3o2_64f_A53(const qro64f* src, qro64f* dst, int len);

// src1^src2. Zeros, infinities and NaNs give what C's pow gives. The domain warning goes with a negative base
// whose exponent is not an integer (a NaN), and with a zero base whose exponent is negative (an infinity). A
// result that overflows or underflows gives no warning. The last bit can depend on the neighbours. The 32f
// variants are the same function. A53 is within 1.1 ulp. A large exponent of a base near 1 costs accuracy:
// A24 is within 3.3 ulp for |src2| > 3000, and A53 within 1.7 ulp for |src2| > 100000.
qroStatus QRO_CALL qrosPow_32f_A11(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow_32f_A21(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosPow_64f_A26(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosPow_64f_A50(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosPow_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);

// src^value, as Pow; but A53 is within 1 ulp, or 1.3 ulp for |value| > 100000. A value of 2 is much faster,
// and so are 3 and 4 except in A24 and A53: these are done by multiplication.
qroStatus QRO_CALL qrosPowx_32f_A11(const qro32f* src, qro32f value, qro32f* dst, int len);
qroStatus QRO_CALL qrosPowx_32f_A21(const qro32f* src, qro32f value, qro32f* dst, int len);
qroStatus QRO_CALL qrosPowx_32f_A24(const qro32f* src, qro32f value, qro32f* dst, int len);
qroStatus QRO_CALL qrosPowx_64f_A26(const qro64f* src, qro64f value, qro64f* dst, int len);
qroStatus QRO_CALL qrosPowx_64f_A50(const qro64f* src, qro64f value, qro64f* dst, int len);
qroStatus QRO_CALL qrosPowx_64f_A53(const qro64f* src, qro64f value, qro64f* dst, int len);

// sqrt(src1^2 + src2^2), without overflow or underflow on the way. No warnings, even if the result overflows.
// An infinity gives +Inf, even beside a NaN. The variants of a type are the same function: within 1 ulp, or
// 1.5 ulp where the sum of the squares is barely normal (results from 2^-63 to 2^-62, or 2^-511 to 2^-510).
qroStatus QRO_CALL qrosHypot_32f_A11(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosHypot_32f_A21(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosHypot_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosHypot_64f_A26(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosHypot_64f_A50(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosHypot_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);

// The magnitude of a complex number, as Hypot(im, re).
qroStatus QRO_CALL qrosAbs_32fc_A11(const qro32fc* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAbs_32fc_A21(const qro32fc* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAbs_32fc_A24(const qro32fc* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAbs_64fc_A26(const qro64fc* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAbs_64fc_A50(const qro64fc* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAbs_64fc_A53(const qro64fc* src, qro64f* dst, int len);

// -----------------------------------------------------------------------------------------------------------
// Trigonometric and hyperbolic functions. Angles are in radians.
// -----------------------------------------------------------------------------------------------------------

// The sine, of an argument of any size. An infinity gives a NaN and the domain warning. The sine of -0 may be
// +0, except in 32f_A24.
//
// Beyond about 10^4 (32f; 4000 in Sin_32f_A11) or 10^5 (64f) a slower path takes over. Such an argument, an
// infinity or a NaN takes its neighbours along, which may change their results within the bound.
qroStatus QRO_CALL qrosSin_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSin_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSin_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSin_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosSin_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosSin_64f_A53(const qro64f* src, qro64f* dst, int len);

// The cosine, as Sin. 32f_A11 gives 0.99985, not 1, for 0.
qroStatus QRO_CALL qrosCos_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCos_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCos_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCos_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCos_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCos_64f_A53(const qro64f* src, qro64f* dst, int len);

// The sine to dst1 and the cosine to dst2, as Sin. The results need not be those of Sin and Cos bit for bit.
qroStatus QRO_CALL qrosSinCos_32f_A11(const qro32f* src, qro32f* dst1, qro32f* dst2, int len);
qroStatus QRO_CALL qrosSinCos_32f_A21(const qro32f* src, qro32f* dst1, qro32f* dst2, int len);
qroStatus QRO_CALL qrosSinCos_32f_A24(const qro32f* src, qro32f* dst1, qro32f* dst2, int len);
qroStatus QRO_CALL qrosSinCos_64f_A26(const qro64f* src, qro64f* dst1, qro64f* dst2, int len);
qroStatus QRO_CALL qrosSinCos_64f_A50(const qro64f* src, qro64f* dst1, qro64f* dst2, int len);
qroStatus QRO_CALL qrosSinCos_64f_A53(const qro64f* src, qro64f* dst1, qro64f* dst2, int len);

// The tangent, as Sin; -0 gives -0. 64f_A53 is within 1.05 ulp. The last bits of 32f_A11 depend on the
// processor.
qroStatus QRO_CALL qrosTan_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTan_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTan_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTan_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosTan_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosTan_64f_A53(const qro64f* src, qro64f* dst, int len);

// cos(src) + i sin(src), as SinCos, but without warnings: an infinity gives NaNs and qroStatusOk. All
// variants have full accuracy, and take the same time.
qroStatus QRO_CALL qrosCIS_32fc_A11(const qro32f* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCIS_32fc_A21(const qro32f* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCIS_32fc_A24(const qro32f* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCIS_64fc_A26(const qro64f* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosCIS_64fc_A50(const qro64f* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosCIS_64fc_A53(const qro64f* src, qro64fc* dst, int len);

// The inverse sine, in [-pi/2, pi/2]. |src| > 1 gives a NaN and the domain warning. All but 32f_A24 and
// 64f_A53 then raise the x87 invalid flag too, which traps if the caller has unmasked it.
qroStatus QRO_CALL qrosAsin_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAsin_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAsin_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAsin_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAsin_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAsin_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse cosine, in [0, pi]. |src| > 1 gives a NaN and the domain warning. All but 64f_A53 then
// raise the x87 invalid flag too, which traps if the caller has unmasked it.
qroStatus QRO_CALL qrosAcos_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAcos_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAcos_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAcos_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAcos_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAcos_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse tangent, in [-pi/2, pi/2]. No warnings. In 32f_A21 an infinity can change the last bits of its
// neighbours' results.
qroStatus QRO_CALL qrosAtan_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtan_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtan_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtan_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAtan_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAtan_64f_A53(const qro64f* src, qro64f* dst, int len);

// The angle, in [-pi, pi], of the point whose ordinate is src1 and whose abscissa is src2, with the IEEE
// results for zeros and infinities. No warnings. 64f_A50 and 64f_A53 are within 2 ulp where the result is
// below 2^-1020. A zero, an infinity, a NaN or an extreme magnitude sends a block of up to eight elements
// down a slower and more exact path, so a result's last bits can depend on its neighbours; for 32f_A21 it is
// enough that the product of four elements' arguments is beyond the range of a float.
qroStatus QRO_CALL qrosAtan2_32f_A11(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtan2_32f_A21(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtan2_32f_A24(const qro32f* src1, const qro32f* src2, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtan2_64f_A26(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosAtan2_64f_A50(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);
qroStatus QRO_CALL qrosAtan2_64f_A53(const qro64f* src1, const qro64f* src2, qro64f* dst, int len);

// The phase of a complex number: Atan2 of its imaginary and its real part, with the same remarks. 64fc_A53 is
// within 2 ulp where the result is below 2^-1020.
qroStatus QRO_CALL qrosArg_32fc_A11(const qro32fc* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosArg_32fc_A21(const qro32fc* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosArg_32fc_A24(const qro32fc* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosArg_64fc_A26(const qro64fc* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosArg_64fc_A50(const qro64fc* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosArg_64fc_A53(const qro64fc* src, qro64f* dst, int len);

// The hyperbolic sine. A finite |src| beyond 89.415985 (32f) or 710.47586 (64f) gives an infinity and the
// overflow warning. 64f_A53 turns every NaN into the one with all bits set.
qroStatus QRO_CALL qrosSinh_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSinh_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSinh_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosSinh_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosSinh_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosSinh_64f_A53(const qro64f* src, qro64f* dst, int len);

// The hyperbolic cosine. It overflows where Sinh does, and gives +Inf and the overflow warning. A NaN loses
// its sign, but 64f_A53 turns every NaN into the one with all bits set.
qroStatus QRO_CALL qrosCosh_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCosh_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCosh_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCosh_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCosh_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCosh_64f_A53(const qro64f* src, qro64f* dst, int len);

// The hyperbolic tangent. No warnings. An infinity gives +-1 and, except in 32f_A11 and 32f_A21, raises the
// invalid flag. 32f_A11 gives 0.99984 * src for a tiny argument, not src itself.
qroStatus QRO_CALL qrosTanh_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTanh_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTanh_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosTanh_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosTanh_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosTanh_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse hyperbolic sine. No warnings. Under denormals-are-zero a subnormal gives a zero, except in A24
// and A53.
qroStatus QRO_CALL qrosAsinh_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAsinh_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAsinh_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAsinh_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAsinh_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAsinh_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse hyperbolic cosine. src < 1 gives a NaN and the domain warning; in A24 and A53 that NaN is
// positive and has every fraction bit set. A53 turns a negative NaN into the same one, without a warning.
qroStatus QRO_CALL qrosAcosh_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAcosh_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAcosh_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAcosh_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAcosh_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAcosh_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse hyperbolic tangent. +-1 gives an infinity and the singularity warning; |src| > 1 gives a NaN
// and the domain warning. Except in A53, the singularity warning prevails within each whole block of 8 floats
// or 4 doubles, wherever it stands. In A53 every NaN result has the sign of src and every fraction bit set,
// and the last bit of a result can, rarely, depend on the element next to it.
qroStatus QRO_CALL qrosAtanh_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtanh_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtanh_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosAtanh_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAtanh_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosAtanh_64f_A53(const qro64f* src, qro64f* dst, int len);

// -----------------------------------------------------------------------------------------------------------
// Special functions.
// -----------------------------------------------------------------------------------------------------------

// The error function. No warnings. A11 and A26 may exceed 1 in magnitude, within their accuracy.
qroStatus QRO_CALL qrosErf_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErf_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErf_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErf_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErf_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErf_64f_A53(const qro64f* src, qro64f* dst, int len);

// 1 - erf(src), accurate in the tail too. Every result below the normal range carries the underflow warning:
// a finite src from 9.19455 (32f) or 26.54326 (64f) on. A11 gives +0 and -0 different results, both near 1.
qroStatus QRO_CALL qrosErfc_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfc_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfc_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfc_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErfc_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErfc_64f_A53(const qro64f* src, qro64f* dst, int len);

// The standard normal distribution function. Only a result that rounds to 0 carries the underflow warning: a
// finite src below -14.17019 (32f) or -38.48541 (64f). A26 never warns, and gives 0 for every subnormal
// result, that is below -37.51938. A53 is within 0.85 ulp, the most just above that, and within 1.05 ulp
// where the result is subnormal. All but A53 compute in the caller's rounding and flush-to-zero modes.
qroStatus QRO_CALL qrosCdfNorm_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCdfNorm_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCdfNorm_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCdfNorm_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCdfNorm_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCdfNorm_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse of Erf, on (-1, 1). The ends give an infinity and the singularity warning; anything beyond
// gives a NaN and the domain warning. A subnormal result carries no warning. Computes in the caller's
// rounding and flush-to-zero modes.
qroStatus QRO_CALL qrosErfInv_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfInv_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfInv_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfInv_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErfInv_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErfInv_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse of Erfc, on (0, 2), with the warnings and modes of ErfInv. ErfcInv(1) is -0. A subnormal src
// counts as what it is even under denormals-are-zero.
qroStatus QRO_CALL qrosErfcInv_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfcInv_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfcInv_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosErfcInv_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErfcInv_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosErfcInv_64f_A53(const qro64f* src, qro64f* dst, int len);

// The inverse of CdfNorm (the normal quantile), on (0, 1); otherwise as ErfcInv, but 0.5 gives +0.
qroStatus QRO_CALL qrosCdfNormInv_32f_A11(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCdfNormInv_32f_A21(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCdfNormInv_32f_A24(const qro32f* src, qro32f* dst, int len);
qroStatus QRO_CALL qrosCdfNormInv_64f_A26(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCdfNormInv_64f_A50(const qro64f* src, qro64f* dst, int len);
qroStatus QRO_CALL qrosCdfNormInv_64f_A53(const qro64f* src, qro64f* dst, int len);

// -----------------------------------------------------------------------------------------------------------
// Complex elementary functions. They give principal values, and the sign of a zero part chooses the side of a
// branch cut. None of them warns.
// -----------------------------------------------------------------------------------------------------------

// e^src. A part that overflows is an infinity, without a warning. A11 is A21, and A26 and A50 are A53. In
// double, where src.re >= 1024 and a tiny src.im keeps the imaginary part finite, that is within 1.3 ulp.
qroStatus QRO_CALL qrosExp_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosExp_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosExp_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosExp_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosExp_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosExp_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The natural logarithm, cut along the negative real axis; a zero has the real part -Inf. Each part is
// accurate on its own, but for 64fc so close to the unit circle that the real part is below 2^-70: there that
// part's error is tiny only beside 1. An element with a zero part, such as a real number, takes a slower
// path.
qroStatus QRO_CALL qrosLn_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosLn_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosLn_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosLn_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosLn_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosLn_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The decimal logarithm, cut along the negative real axis. In double precision, a real part below 2^-70 (src
// is that close to the unit circle) may lose its relative accuracy.
qroStatus QRO_CALL qrosLog10_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosLog10_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosLog10_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosLog10_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosLog10_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosLog10_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The square root, cut along the negative real axis. A11 is A21, and may miss an exact root by a few ulp; A26
// is A50. The last bit can differ between processors.
qroStatus QRO_CALL qrosSqrt_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSqrt_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSqrt_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSqrt_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosSqrt_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosSqrt_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// src1^src2 = exp(src2 * ln src1), with the logarithm and the product rounded to double at every accuracy.
// The error is relative to the result's magnitude, not to each part, and is within
// 2.5 * (1 + |src2 * ln src1|) ulp of a double; single precision then rounds once more. No argument is
// special: in double precision 2^3 is 7.999999999999998, and 0^0 is (NaN, NaN).
qroStatus QRO_CALL qrosPow_32fc_A11(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosPow_32fc_A21(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosPow_32fc_A24(const qro32fc* src1, const qro32fc* src2, qro32fc* dst, int len);
qroStatus QRO_CALL qrosPow_64fc_A26(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosPow_64fc_A50(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);
qroStatus QRO_CALL qrosPow_64fc_A53(const qro64fc* src1, const qro64fc* src2, qro64fc* dst, int len);

// src^value, as Pow.
qroStatus QRO_CALL qrosPowx_32fc_A11(const qro32fc* src, qro32fc value, qro32fc* dst, int len);
qroStatus QRO_CALL qrosPowx_32fc_A21(const qro32fc* src, qro32fc value, qro32fc* dst, int len);
qroStatus QRO_CALL qrosPowx_32fc_A24(const qro32fc* src, qro32fc value, qro32fc* dst, int len);
qroStatus QRO_CALL qrosPowx_64fc_A26(const qro64fc* src, qro64fc value, qro64fc* dst, int len);
qroStatus QRO_CALL qrosPowx_64fc_A50(const qro64fc* src, qro64fc value, qro64fc* dst, int len);
qroStatus QRO_CALL qrosPowx_64fc_A53(const qro64fc* src, qro64fc value, qro64fc* dst, int len);

// The sine.
qroStatus QRO_CALL qrosSin_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSin_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSin_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSin_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosSin_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosSin_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The cosine.
qroStatus QRO_CALL qrosCos_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCos_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCos_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCos_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosCos_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosCos_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The tangent.
qroStatus QRO_CALL qrosTan_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosTan_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosTan_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosTan_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosTan_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosTan_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The inverse sine, cut along the real axis outside [-1, 1].
qroStatus QRO_CALL qrosAsin_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAsin_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAsin_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAsin_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAsin_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAsin_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The inverse cosine, cut along the real axis outside [-1, 1].
qroStatus QRO_CALL qrosAcos_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAcos_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAcos_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAcos_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAcos_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAcos_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The inverse tangent, cut along the imaginary axis outside [-i, i].
qroStatus QRO_CALL qrosAtan_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAtan_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAtan_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAtan_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAtan_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAtan_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The hyperbolic sine. From |src.re| >= 2048 on, every part that is not zero is an infinity, in every
// rounding mode.
qroStatus QRO_CALL qrosSinh_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSinh_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSinh_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosSinh_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosSinh_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosSinh_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The hyperbolic cosine, with the infinities of Sinh.
qroStatus QRO_CALL qrosCosh_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCosh_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCosh_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosCosh_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosCosh_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosCosh_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The hyperbolic tangent.
qroStatus QRO_CALL qrosTanh_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosTanh_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosTanh_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosTanh_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosTanh_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosTanh_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The inverse hyperbolic sine, cut along the imaginary axis outside [-i, i].
qroStatus QRO_CALL qrosAsinh_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAsinh_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAsinh_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAsinh_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAsinh_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAsinh_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The inverse hyperbolic cosine, cut along the real axis below 1.
qroStatus QRO_CALL qrosAcosh_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAcosh_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAcosh_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAcosh_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAcosh_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAcosh_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

// The inverse hyperbolic tangent, cut along the real axis outside [-1, 1].
qroStatus QRO_CALL qrosAtanh_32fc_A11(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAtanh_32fc_A21(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAtanh_32fc_A24(const qro32fc* src, qro32fc* dst, int len);
qroStatus QRO_CALL qrosAtanh_64fc_A26(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAtanh_64fc_A50(const qro64fc* src, qro64fc* dst, int len);
qroStatus QRO_CALL qrosAtanh_64fc_A53(const qro64fc* src, qro64fc* dst, int len);

#ifdef __cplusplus
}
#endif

#endif  // QRODK_H
