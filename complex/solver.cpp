#include "complex/solver.h"

#include <cmath>

namespace zquad {

namespace {

// A numerator this much smaller than its operands has lost its digits to
// cancellation. Below 2^13 the textbook root stays within the program's own
// equality tolerance (about 2^13 · 2^-53 ≈ 1e-12 relative), so its bits are kept.
constexpr double kCancellationRatio = 8192.0;

double Size(Complex z) { return std::fabs(z.re) + std::fabs(z.im); }

bool HasCancelled(Complex numerator, double operandSize) {
  return Size(numerator) * kCancellationRatio < operandSize;
}

}  // namespace

void SolveQuadratic(Complex a, Complex b, Complex c, Complex& delta, Complex& z1, Complex& z2) {
  const Complex fourAC = ComplexMultiply(ComplexScale(a, 4.0), c);
  delta = ComplexSubtract(ComplexSquare(b), fourAC);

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
