#include "complex/complex.h"

#include <algorithm>
#include <cmath>

#include "complex/power_of_two.h"

namespace zquad {

namespace {

constexpr double kDefaultTolerance = 1e-12;

double LargerPart(Complex z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }

// Both squares rounded to zero although z is not zero, or their sum
// overflowed although z is finite.
bool SquaresLeaveTheRange(Complex z, double sumOfSquares) {
  if (sumOfSquares == 0.0) return z.re != 0.0 || z.im != 0.0;
  return std::isinf(sumOfSquares) && IsFinite(z);
}

// The value scaled by 2^-e, where 2^e is the size of its larger part, so that
// the squares neither vanish nor overflow; the modulus is scaled back.
double ScaledModulus(Complex z) {
  const int e = BinaryExponent(LargerPart(z));
  const double re = ScaleByPowerOfTwo(z.re, -e), im = ScaleByPowerOfTwo(z.im, -e);
  return ScaleByPowerOfTwo(std::sqrt(re * re + im * im), e);
}

Complex UnscaledSqrt(Complex z, double m) {
  const double root = std::sqrt((m + std::fabs(z.re)) * 0.5);
  const double q = z.im / (2.0 * root);
  if (z.re >= 0.0) return {root, q};
  if (z.im < 0.0) return {-q, -root};
  return {q, root};
}

}  // namespace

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

// The plain squares wherever they stay in range, so that the bits stay those
// of the textbook formula; scaled only where they would vanish or overflow.
double ComplexModulus(Complex z) {
  const double sumOfSquares = z.re * z.re + z.im * z.im;
  if (SquaresLeaveTheRange(z, sumOfSquares)) return ScaledModulus(z);
  return std::sqrt(sumOfSquares);
}

Complex ComplexSquare(Complex z) { return {z.re * z.re - z.im * z.im, (2.0 * z.re) * z.im}; }

// The root with a non-negative real part; a zero argument is returned as it
// is, signs of its zeros included. Where the modulus would need scaling, the
// whole root is taken of z·4^-j, its larger part brought near 1, and scaled
// back by 2^j, so that neither the root nor the quotient leaves the range.
Complex ComplexSqrt(Complex z) {
  if (z.re == 0.0 && z.im == 0.0) return z;
  const double sumOfSquares = z.re * z.re + z.im * z.im;
  if (!SquaresLeaveTheRange(z, sumOfSquares)) return UnscaledSqrt(z, std::sqrt(sumOfSquares));
  const int e = BinaryExponent(LargerPart(z));
  const int j = (e - (e & 1)) / 2;
  const Complex scaled = {ScaleByPowerOfTwo(z.re, -2 * j), ScaleByPowerOfTwo(z.im, -2 * j)};
  const Complex root = UnscaledSqrt(scaled, ComplexModulus(scaled));
  return {ScaleByPowerOfTwo(root.re, j), ScaleByPowerOfTwo(root.im, j)};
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
