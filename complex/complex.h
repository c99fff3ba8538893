#pragma once

// A complex number as two IEEE-754 doubles, and the operations the solver
// needs. Every formula is evaluated in exactly the order written, one rounding
// per operation: the printed roots and the one-or-two-roots verdict depend on
// these exact bits.

namespace zquad {

struct Complex {
  double re = 0.0;
  double im = 0.0;
};

// Equal within a tolerance; a tolerance of 0 selects the default: 1e-12, or
// 1e-12 times the smaller magnitude once that exceeds 1.
bool NearlyEqual(double x, double y, double tolerance);
bool ComplexEqual(Complex z, Complex w);

double ComplexModulus(Complex z);
Complex ComplexSquare(Complex z);
Complex ComplexSqrt(Complex z);
Complex ComplexDivide(Complex u, Complex d);
Complex ComplexMultiply(Complex u, Complex v);
Complex ComplexScale(Complex z, double r);
Complex ComplexAdd(Complex u, Complex v);
Complex ComplexSubtract(Complex u, Complex v);
Complex ComplexNegate(Complex z);

bool IsFinite(Complex z);

}  // namespace zquad
