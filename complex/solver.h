#pragma once

#include "complex/complex.h"

namespace zquad {

// Solves a·z² + b·z + c = 0 for a not equal to zero. z1 is the root with
// -√Δ, z2 the root with +√Δ.
void SolveQuadratic(Complex a, Complex b, Complex c, Complex& delta, Complex& z1, Complex& z2);

// What of a solution may reach the screen: a value computed past an overflow,
// a division by zero or an invalid operation is never shown.
struct Showable {
  bool delta = false;
  bool roots = false;
};
Showable WhatMayBeShown(Complex delta, Complex z1, Complex z2);

}  // namespace zquad
