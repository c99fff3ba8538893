#pragma once

#include "complex/complex.h"

// How the solution is made, to the bit. Every operation below is one IEEE-754
// double operation rounded to nearest, in the order and grouping written, with
// no fused multiply-add; u = 2^-53; |x| clears the sign bit; OneNorm(z) =
// |z.re| + |z.im|; Larger(z) = max(|z.re|, |z.im|); 2^k is built from its bit
// pattern; "x·2^k, scaled" multiplies by 2^1023 while k > 1023 and by 2^-1022
// while k < -1022, then by 2^k, so that only the last step rounds; e(x) is
// the binary exponent of x (2^e(x) ≤ |x| < 2^(e(x)+1), subnormals included).
//
// 1. The textbook solution T (textbook_roots.cpp).
//    P = 4a (each part times 4). The plain Δ = ComplexSubtract(ComplexSquare(b),
//    ComplexMultiply(P, c)). For the real part, size = ((|b.re·b.re| +
//    |b.im·b.im|) + |P.re·c.re|) + |P.im·c.im|; for the imaginary part, size =
//    (|(2·b.re)·b.im| + |P.im·c.re|) + |P.re·c.im|. Where every one of b.re,
//    b.im, P.re, P.im, c.re, c.im, 2·b.re is finite and at most 2^995, and a
//    part is finite with |part|·8192 < size, that part is replaced by Dot2
//    (error_free.h) of (b.re, −b.im, −P.re, P.im)·(b.re, b.im, c.re, c.im),
//    respectively (2·b.re, −P.im, −P.re)·(b.im, c.re, c.im), unless Dot2 is
//    not finite. R = ComplexSqrt(Δ), D = 2a, N = −b (sign bits flipped),
//    N1 = N − R, N2 = N + R, s = OneNorm(N) + OneNorm(R). If OneNorm(N1)·64 < s:
//    z1 = ComplexDivide(2c, N2), z2 = ComplexDivide(N2, D); else if
//    OneNorm(N2)·64 < s: z1 = ComplexDivide(N1, D), z2 = ComplexDivide(2c, N1);
//    else z1 = ComplexDivide(N1, D), z2 = ComplexDivide(N2, D).
//    ComplexModulus, and so ComplexSqrt, scale where the squares leave the
//    range (complex.cpp): where z.re·z.re + z.im·z.im is 0 for a non-zero z
//    or infinite for a finite z, the modulus is √(x² + y²)·2^k, scaled, with
//    k = e(Larger(z)) and x, y the parts times 2^-k, scaled; the square root
//    is then taken of z·2^-2j (j = floor(k/2)), by the usual steps, and both
//    parts of it are multiplied by 2^j, scaled.
//
// 2. Error bounds of T, where every part of a, b and c is 0 or has a
//    magnitude from 2^-300 to 2^300 and T is finite (else there are none).
//    A plain part of Δ: (4u)·size; a part from Dot2: (2u)·|part| +
//    2^-100·size. With E = bound(re) + bound(im) and ρ = Larger(R):
//    eR = 1.2·E ÷ ρ if ρ·ρ > 4·E, else 6·√E; then eR = eR + (8u)·OneNorm(R).
//    With v = 1 ÷ Larger(D), a root taken as Nk ÷ D has the bound
//    2·((eR + (2u)·OneNorm(Nk))·v + (16u)·OneNorm(z)); a root taken as 2c ÷ Nk,
//    with n = eR + (2u)·OneNorm(Nk) and l = Larger(Nk) − n, none unless
//    n < 0.5·l, else 2·((2·n ÷ l)·OneNorm(z) + (16u)·OneNorm(z)). The bound holds
//    for both parts of the root.
//
// 3. A shown value of T is kept as it is where its shown digits are settled
//    (shown_digits.h): Δ where Δ.re and Δ.im are, with their own bounds;
//    the roots where, when ComplexEqual(z1, z2), z1 is, with the bound of
//    each part max(bound(z1), bound(z2) + (|z1.re − z2.re| + |z1.im −
//    z2.im|)), and else z1 and z2 are, with their own bounds. A part x with
//    bound e is settled when e ≥ 0, e < ∞ and either |x| + e < 0.99e-7, or
//    |x| − e ≥ 1.01e-7 and, with W(y) = y − ((y + 1.5·2^52) − 1.5·2^52),
//    d = W(W(|x|)·10^7), r = e·10^7 + 2^-20 and w = 0.001, 0.005, 0.002,
//    0.01 or 0.1 for |x| + e below 10^5, 10^6, 10^7, 10^8 or 10^9 (else
//    nothing is settled): d − r > −0.5 and d + r < 0.5 − w.
//
// 4. For what is not settled, the accurate solution A is computed
//    (accurate_roots.cpp), in pairs of doubles (double_double.h): Δ alone
//    where only Δ is unsettled. Each unsettled value of T (Δ, or z1 and z2)
//    is kept where T's value and A's are finite and each part p of T lies
//    within (3u)·Larger(A's value) of A's, or both |p| and |A's part| are
//    below 9.9e-8; else A's value is taken.
//
//    A: each of a, b, c is written m·2^e with e = e(Larger), m both parts
//    times 2^-e, scaled (a zero has no exponent). Δ is summed from the exact
//    products (TwoProduct: value, then error, each times 2^shift, scaled) of
//    b̂² at 2·eb and of −4â·ĉ at ea + ec, brought to the larger exponent F;
//    the terms of a shift below −400 are left out. Real part, in order:
//    b̂.re·b̂.re, (−b̂.im)·b̂.im, (−4â.re)·ĉ.re, (4â.im)·ĉ.im; imaginary part:
//    (2·b̂.re)·b̂.im, (−4â.im)·ĉ.re, (−4â.re)·ĉ.im; each summed by AccurateSum.
//    A's Δ is each part (hi + lo)·2^F, scaled. The root of Δ: with
//    g = e(Larger of the two hi) and k = F + g, less 1 when odd, the parts are
//    scaled by 2^(F−k) and rooted in pairs by the steps of ComplexSqrt (the
//    modulus the square root of re·re + im·im, the root √((m + |re|)·0.5),
//    q = im ÷ (root·2), signs by re.hi ≥ 0 and im.hi < 0), at exponent k/2.
//    σ = + when b or the root is zero or b̂.re·R.re.hi + b̂.im·R.im.hi ≥ 0,
//    else −. N = −(b̂·2^(eb−G) + σ·R·2^(k/2−G)) with G the larger exponent
//    (a term of shift below −400 left out), then brought to a larger part
//    in [1, 2) at exponent n. The root N ÷ 2a is (N·conj(â)·(1 ÷ |â|²))·2^(n−ea−1)
//    and the other 2c ÷ N = (conj(N)·ĉ·(1 ÷ |N|²))·2^(ec+1−n), each part's
//    pair rounded (hi + lo) and then scaled; a zero c gives 0. With σ = + the first
//    is z1, else z2. Where N is zero both roots are 0.
//
// A value beyond the double range comes out infinite and is not shown.

namespace zquad {

// Solves a·z² + b·z + c = 0 for a not equal to zero. z1 is the root with
// -√Δ, z2 the root with +√Δ.
void SolveQuadratic(Complex a, Complex b, Complex c, Complex& delta, Complex& z1, Complex& z2);

// What of a solution may reach the screen: only values within the double
// range. Δ may be beyond it while the roots are not; it is then left out.
struct Showable {
  bool delta = false;
  bool roots = false;
};
Showable WhatMayBeShown(Complex delta, Complex z1, Complex z2);

}  // namespace zquad
