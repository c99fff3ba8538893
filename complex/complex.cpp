#include "complex/complex.h"

#include <cmath>

namespace zquad {

namespace {
constexpr double kDefaultTolerance = 1e-12;
}

bool NearlyEqual(double x, double y, double tolerance) {
  if (tolerance == 0.0) {
    const double smaller = std::fabs(x) < std::fabs(y) ? std::fabs(x) : std::fabs(y);
    const double relative = smaller * kDefaultTolerance;
    tolerance = relative > kDefaultTolerance ? relative : kDefaultTolerance;
  }
  if (x > y) return (x - y) <= tolerance;
  return (y - x) <= tolerance;
}

bool ComplexEqual(Complex z, Complex w) { return NearlyEqual(z.re, w.re, 0.0) && NearlyEqual(z.im, w.im, 0.0); }

// No scaling before the squares: the modulus overflows from 2^512 on and
// comes out as 0 when both squares underflow. The solver relies on exactly this.
double ComplexModulus(Complex z) { return std::sqrt(z.re * z.re + z.im * z.im); }

Complex ComplexSquare(Complex z) { return {z.re * z.re - z.im * z.im, (2.0 * z.re) * z.im}; }

// The root with a non-negative real part; a zero argument is returned as it
// is, signs of its zeros included.
Complex ComplexSqrt(Complex z) {
  if (z.re == 0.0 && z.im == 0.0) return z;
  const double m = ComplexModulus(z);
  const double root = std::sqrt((m + std::fabs(z.re)) * 0.5);
  const double q = z.im / (2.0 * root);
  if (z.re >= 0.0) return {root, q};
  if (z.im < 0.0) return {-q, -root};
  return {q, root};
}

// Smith's method: divide through by the larger part of the divisor; a tie
// takes the second branch.
Complex ComplexDivide(Complex u, Complex d) {
  if (std::fabs(d.im) < std::fabs(d.re)) {
    const double t = d.im / d.re;
    const double den = d.im * t + d.re;
    return {(u.im * t + u.re) / den, (u.im - u.re * t) / den};
  }
  const double t = d.re / d.im;
  const double den = d.re * t + d.im;
  return {(u.re * t + u.im) / den, (u.im * t - u.re) / den};
}

Complex ComplexMultiply(Complex u, Complex v) { return {u.re * v.re - u.im * v.im, u.im * v.re + u.re * v.im}; }

Complex ComplexScale(Complex z, double r) { return {z.re * r, z.im * r}; }

Complex ComplexAdd(Complex u, Complex v) { return {u.re + v.re, u.im + v.im}; }

Complex ComplexSubtract(Complex u, Complex v) { return {u.re - v.re, u.im - v.im}; }

// Unary minus flips the sign bit, so the negation of +0 is -0.
Complex ComplexNegate(Complex z) { return {-z.re, -z.im}; }

bool IsFinite(Complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

}  // namespace zquad
