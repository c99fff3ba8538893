#pragma once

#include "complex/complex.h"

// The discriminant and roots of a·z² + b·z + c = 0 to within a rounding of
// their true values, at every magnitude the doubles allow: the values the
// solver checks its own against. The steps are written out in solver.h.

namespace zquad {

struct AccurateSolution {
  Complex delta, z1, z2;
};

// a is not zero. A value beyond the double range comes out infinite.
AccurateSolution AccurateQuadratic(Complex a, Complex b, Complex c);

// Its discriminant alone, the same bits.
Complex AccurateDiscriminant(Complex a, Complex b, Complex c);

}  // namespace zquad
