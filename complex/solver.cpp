#include "complex/solver.h"

#include <cmath>
#include <initializer_list>

#include "complex/error_free.h"

namespace zquad {

namespace {

// A numerator this much smaller than its operands has lost six bits or more
// to cancellation, enough to reach the seventh decimal of a large root; it is
// then replaced by a form without cancellation. Below, the textbook bits stay.
constexpr double kCancellationRatio = 64.0;

// A part of b² − 4ac this much smaller than the products it is made of has
// lost 13 bits or more, and nearly double roots hang on exactly those bits:
// an error in a tiny Δ moves them by about its square root. Below, the plain
// discriminant stays.
constexpr double kDiscriminantCancellation = 8192.0;

// Beyond this the splitting inside the exact products could overflow.
constexpr double kLargestSplittable = 0x1p995;

double Size(Complex z) { return std::fabs(z.re) + std::fabs(z.im); }

bool HasCancelled(Complex numerator, double operandSize) { return Size(numerator) * kCancellationRatio < operandSize; }

bool PartHasCancelled(double part, double productSize) {
  return std::isfinite(part) && std::fabs(part) * kDiscriminantCancellation < productSize;
}

// Near the top of the range a product of split halves can overflow even where
// the rounded product did not; the plain part is kept then.
double FiniteOr(double mended, double plain) { return std::isfinite(mended) ? mended : plain; }

bool AllSplittable(std::initializer_list<double> operands) {
  for (double x : operands) {
    if (!std::isfinite(x) || std::fabs(x) > kLargestSplittable) return false;
  }
  return true;
}

// b.re² − b.im² − P.re·c.re + P.im·c.im, where P = 4a.
double RealPart(double plain, Complex b, Complex fourA, Complex c) {
  const double size =
      ((std::fabs(b.re * b.re) + std::fabs(b.im * b.im)) + std::fabs(fourA.re * c.re)) + std::fabs(fourA.im * c.im);
  if (!PartHasCancelled(plain, size)) return plain;
  const double x[] = {b.re, -b.im, -fourA.re, fourA.im};
  const double y[] = {b.re, b.im, c.re, c.im};
  return FiniteOr(Dot2(x, y), plain);
}

// (2·b.re)·b.im − P.im·c.re − P.re·c.im.
double ImaginaryPart(double plain, double twiceBRe, Complex b, Complex fourA, Complex c) {
  const double size = (std::fabs(twiceBRe * b.im) + std::fabs(fourA.im * c.re)) + std::fabs(fourA.re * c.im);
  if (!PartHasCancelled(plain, size)) return plain;
  const double x[] = {twiceBRe, -fourA.im, -fourA.re};
  const double y[] = {b.im, c.re, c.im};
  return FiniteOr(Dot2(x, y), plain);
}

// b² − (4a)·c, first as the plain complex operations give it, then with each
// part that cancelled recomputed as a dot product of the same operands in
// twice the precision.
Complex Discriminant(Complex b, Complex fourA, Complex c) {
  const Complex plain = ComplexSubtract(ComplexSquare(b), ComplexMultiply(fourA, c));
  const double twiceBRe = 2.0 * b.re;
  if (!AllSplittable({b.re, b.im, fourA.re, fourA.im, c.re, c.im, twiceBRe})) return plain;
  return {RealPart(plain.re, b, fourA, c), ImaginaryPart(plain.im, twiceBRe, b, fourA, c)};
}

}  // namespace

void SolveQuadratic(Complex a, Complex b, Complex c, Complex& delta, Complex& z1, Complex& z2) {
  delta = Discriminant(b, ComplexScale(a, 4.0), c);

  const Complex twoA = ComplexScale(a, 2.0);
  const Complex root = ComplexSqrt(delta);
  const Complex minusB = ComplexNegate(b);
  const Complex minusNumerator = ComplexSubtract(minusB, root);
  const Complex plusNumerator = ComplexAdd(minusB, root);
  const double operandSize = Size(minusB) + Size(root);

  // z1·z2 = c/a, so the root whose numerator cancelled is also 2c divided by
  // the other numerator, a form without cancellation.
  if (HasCancelled(minusNumerator, operandSize)) {
    z1 = ComplexDivide(ComplexScale(c, 2.0), plusNumerator);
    z2 = ComplexDivide(plusNumerator, twoA);
  } else if (HasCancelled(plusNumerator, operandSize)) {
    z1 = ComplexDivide(minusNumerator, twoA);
    z2 = ComplexDivide(ComplexScale(c, 2.0), minusNumerator);
  } else {
    z1 = ComplexDivide(minusNumerator, twoA);
    z2 = ComplexDivide(plusNumerator, twoA);
  }
}

Showable WhatMayBeShown(Complex delta, Complex z1, Complex z2) {
  const bool deltaFinite = IsFinite(delta);
  return {deltaFinite, deltaFinite && IsFinite(z1) && IsFinite(z2)};
}

}  // namespace zquad
