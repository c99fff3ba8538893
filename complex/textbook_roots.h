#pragma once

#include "complex/complex.h"

// The textbook solution, Δ = b² − 4ac and z = (−b ∓ √Δ) ÷ 2a with the complex
// operations in their fixed order, mended where it cancels badly, together
// with bounds on how far each value can lie from the true one.

namespace zquad {

// An absolute bound on the error of each part of a value; infinite where
// none is known.
struct ErrorBound {
  double re = 0.0, im = 0.0;
};

struct TextbookSolution {
  Complex delta, z1, z2;
  ErrorBound deltaError, z1Error, z2Error;
};

TextbookSolution TextbookQuadratic(Complex a, Complex b, Complex c);

}  // namespace zquad
