#pragma once

#include <cmath>

// A complex number as two IEEE-754 doubles, and the operations the solver
// needs. Every formula is evaluated in exactly the order written, one rounding
// per operation: the printed roots and the one-or-two-roots verdict depend on
// these exact bits. Inlining keeps them: every build rounds each operation on
// its own, with no contraction into fused multiply-adds.

namespace zquad {

struct Complex {
  double re = 0.0;
  double im = 0.0;
};

// The operations that the solver takes on every equation are defined here,
// so that it inlines them; the rarer ones are in complex.cpp.

// Equal within a tolerance; a tolerance of 0 selects the default: 1e-12, or
// 1e-12 times the smaller magnitude once that exceeds 1.
inline bool NearlyEqual(double x, double y, double tolerance) {
  constexpr double kDefaultTolerance = 1e-12;
  if (tolerance == 0.0) {
    const double smaller = std::fabs(x) < std::fabs(y) ? std::fabs(x) : std::fabs(y);
    const double relative = smaller * kDefaultTolerance;
    tolerance = relative > kDefaultTolerance ? relative : kDefaultTolerance;
  }
  // The larger less the smaller: x − y and y − x differ only in sign.
  return std::fabs(x - y) <= tolerance;
}

inline bool ComplexEqual(Complex z, Complex w) { return NearlyEqual(z.re, w.re, 0.0) && NearlyEqual(z.im, w.im, 0.0); }

inline bool IsFinite(Complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// Both squares rounded to zero although z is not zero, or their sum
// overflowed although z is finite.
inline bool SquaresLeaveTheRange(Complex z, double sumOfSquares) {
  if (sumOfSquares == 0.0) return z.re != 0.0 || z.im != 0.0;
  return std::isinf(sumOfSquares) && IsFinite(z);
}

double ComplexModulus(Complex z);

// The root with a non-negative real part of a z that is not zero, from its
// modulus m.
inline Complex SqrtFromModulus(Complex z, double m) {
  const double root = std::sqrt((m + std::fabs(z.re)) * 0.5);
  const double q = z.im / (2.0 * root);
  if (z.re >= 0.0) return {root, q};
  if (z.im < 0.0) return {-q, -root};
  return {q, root};
}

// The root of a z whose squares both round to zero, or overflow although z is
// finite (complex.cpp).
Complex ScaledSqrt(Complex z);

// The root with a non-negative real part; a zero argument is returned as it
// is, signs of its zeros included.
inline Complex ComplexSqrt(Complex z) {
  if (z.re == 0.0 && z.im == 0.0) return z;
  const double sumOfSquares = z.re * z.re + z.im * z.im;
  if (SquaresLeaveTheRange(z, sumOfSquares)) return ScaledSqrt(z);
  return SqrtFromModulus(z, std::sqrt(sumOfSquares));
}

inline Complex ComplexSquare(Complex z) { return {z.re * z.re - z.im * z.im, (2.0 * z.re) * z.im}; }

// Smith's method: divide through by the larger part of the divisor; a tie
// takes the second branch.
inline Complex ComplexDivide(Complex u, Complex d) {
  if (std::fabs(d.im) < std::fabs(d.re)) {
    const double t = d.im / d.re;
    const double den = d.im * t + d.re;
    return {(u.im * t + u.re) / den, (u.im - u.re * t) / den};
  }
  const double t = d.re / d.im;
  const double den = d.re * t + d.im;
  return {(u.re * t + u.im) / den, (u.im * t - u.re) / den};
}

inline Complex ComplexMultiply(Complex u, Complex v) { return {u.re * v.re - u.im * v.im, u.im * v.re + u.re * v.im}; }

inline Complex ComplexScale(Complex z, double r) { return {z.re * r, z.im * r}; }

inline Complex ComplexAdd(Complex u, Complex v) { return {u.re + v.re, u.im + v.im}; }

inline Complex ComplexSubtract(Complex u, Complex v) { return {u.re - v.re, u.im - v.im}; }

// Unary minus flips the sign bit, so the negation of +0 is -0.
inline Complex ComplexNegate(Complex z) { return {-z.re, -z.im}; }

}  // namespace zquad
