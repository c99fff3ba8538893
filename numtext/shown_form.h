#pragma once

#include "complex/exact_quadratic.h"
#include "complex/solver.h"
#include "numtext/format.h"

// The shown form of an exact discriminant or root: the text the formatter's
// rules give for the exact value itself, each rounding step decided by exact
// comparisons with the ends of the step.

namespace zquad {

// nearest is the double nearest the exact value (nearest_double.h), both
// parts finite: the search for the digits starts from it.
ShownComplex ShownFormOf(const ExactQuadratic& exact, Value value, Complex nearest);

// The text of one value of a solution: made from T's bits where they stay,
// else from the exact value.
ComplexText TextOf(const Solution& solution, Value value);

}  // namespace zquad
