#pragma once

#include <cstdint>

#include "complex/complex.h"
#include "complex/deciding_quadratic.h"
#include "complex/exact_quadratic.h"

// The doubles nearest the exact discriminant and roots, ties to even: what
// full precision shows, and the values the one-or-two verdict compares where
// the textbook ones are not settled.

namespace zquad {

// The bit pattern of a non-negative double, and back: they are ordered as
// the magnitudes are.
std::int64_t PatternOf(double magnitude);
double DoubleOf(std::int64_t pattern);

// The point halfway between the magnitude with that pattern and the next
// one up (the next above the largest double is 2^1024).
Boundary HalfwayAbove(std::int64_t pattern);

// The nearest double to the exact part, +0 for an exact zero, infinite
// beyond the range.
double NearestDouble(const ExactQuadratic& exact, Value value, Part part);
Complex NearestDoubles(const ExactQuadratic& exact, Value value);

// The same, from the estimate where its bound leaves one double, else from
// the exact value.
double NearestDouble(const DecidingQuadratic& q, Value value, Part part);
Complex NearestDoubles(const DecidingQuadratic& q, Value value);

struct FullPrecisionSolution {
  Complex delta, z1, z2;
};

// Each part of Δ, z1 and z2 the double nearest the exact value; a is not
// zero and every part is finite.
FullPrecisionSolution FullPrecisionQuadratic(Complex a, Complex b, Complex c);

}  // namespace zquad
