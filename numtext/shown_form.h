#pragma once

#include "complex/deciding_quadratic.h"
#include "complex/solver.h"
#include "numtext/format.h"

// The shown form of an exact discriminant or root: the text the formatter's
// rules give for the exact value itself. Each step (the sign, the hiding
// below 1e-7, a unit in front of i, the 17 digits) is taken from the
// accurate estimate where its bound keeps the value off the step's ends, and
// else decided by exact comparisons with them.

namespace zquad {

// The value's nearest double is finite in both parts.
ShownComplex ShownFormOf(const DecidingQuadratic& q, Value value);

// One value of a solution as it is shown: T's bits where they stay, else
// the exact value's parts. ComplexText makes its text.
ShownValue ShownValueOf(const Solution& solution, Value value);

// The same value's text, written from `out` on (room for
// kComplexTextCapacity characters): straight from the double where T's value
// stays, as nearly every value does (inline, for that). Gives the end of
// what it wrote.
inline char* WriteShownText(char* out, const Solution& solution, Value value) {
  const bool exact = value == Value::kDelta ? solution.deltaExact : solution.rootsExact;
  if (exact) return WriteComplex(out, ShownValueOf(solution, value));
  return WriteComplex(out, value == Value::kDelta ? solution.delta : value == Value::kZ1 ? solution.z1 : solution.z2);
}

}  // namespace zquad
