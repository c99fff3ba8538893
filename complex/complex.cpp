#include "complex/complex.h"

#include <algorithm>
#include <cmath>

#include "complex/power_of_two.h"

namespace zquad {

namespace {

double LargerPart(Complex z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }

// The value scaled by 2^-e, where 2^e is the size of its larger part, so that
// the squares neither vanish nor overflow; the modulus is scaled back.
double ScaledModulus(Complex z) {
  const int e = BinaryExponent(LargerPart(z));
  const double re = ScaleByPowerOfTwo(z.re, -e), im = ScaleByPowerOfTwo(z.im, -e);
  return ScaleByPowerOfTwo(std::sqrt(re * re + im * im), e);
}

}  // namespace

// The plain squares wherever they stay in range, so that the bits stay those
// of the textbook formula; scaled only where they would vanish or overflow.
double ComplexModulus(Complex z) {
  const double sumOfSquares = z.re * z.re + z.im * z.im;
  if (SquaresLeaveTheRange(z, sumOfSquares)) return ScaledModulus(z);
  return std::sqrt(sumOfSquares);
}

// The whole root is taken of z·4^-j, its larger part brought near 1, and
// scaled back by 2^j, so that neither the root nor the quotient leaves the
// range.
Complex ScaledSqrt(Complex z) {
  const int e = BinaryExponent(LargerPart(z));
  const int j = (e - (e & 1)) / 2;
  const Complex scaled = {ScaleByPowerOfTwo(z.re, -2 * j), ScaleByPowerOfTwo(z.im, -2 * j)};
  const Complex root = SqrtFromModulus(scaled, ComplexModulus(scaled));
  return {ScaleByPowerOfTwo(root.re, j), ScaleByPowerOfTwo(root.im, j)};
}

}  // namespace zquad
