#include "complex/solver.h"

#include <algorithm>
#include <cmath>

#include "complex/accurate_roots.h"
#include "complex/shown_digits.h"
#include "complex/textbook_roots.h"

namespace zquad {

namespace {

// The textbook value is kept where each part lies within this many units of
// 2^-53 times the larger part of the accurate value: with the accurate value's
// own rounding it stays within four units in the last place of the true
// value's modulus, too little to move a shown digit that a correct rounding
// would not move. Elsewhere the accurate value is taken.
constexpr double kKeptUnits = 3.0;
constexpr double kUnit = 0x1p-53;

// A part this small in both values is hidden in both, and in the true value
// too: the textbook part stays, whatever it is.
constexpr double kHiddenInBoth = 9.9e-8;

bool PartClose(double textbook, double accurate, double tolerance) {
  if (std::fabs(textbook) < kHiddenInBoth && std::fabs(accurate) < kHiddenInBoth) return true;
  return std::fabs(textbook - accurate) <= tolerance;
}

bool CloseTo(Complex textbook, Complex accurate) {
  if (!IsFinite(textbook) || !IsFinite(accurate)) return false;
  const double tolerance = (kKeptUnits * kUnit) * std::max(std::fabs(accurate.re), std::fabs(accurate.im));
  return PartClose(textbook.re, accurate.re, tolerance) && PartClose(textbook.im, accurate.im, tolerance);
}

Complex Checked(Complex textbook, Complex accurate) { return CloseTo(textbook, accurate) ? textbook : accurate; }

bool Settled(Complex value, ErrorBound error) {
  return ShownDigitsSettled(value.re, error.re) && ShownDigitsSettled(value.im, error.im);
}

// Where one root is shown for both, it stands for the other root as well.
ErrorBound ShownForBoth(Complex z1, Complex z2, ErrorBound z1Error, ErrorBound z2Error) {
  const double apart = std::fabs(z1.re - z2.re) + std::fabs(z1.im - z2.im);
  return {std::max(z1Error.re, z2Error.re + apart), std::max(z1Error.im, z2Error.im + apart)};
}

// Every shown digit of the textbook roots is the true roots'.
bool RootsSettled(const TextbookSolution& t) {
  if (ComplexEqual(t.z1, t.z2)) return Settled(t.z1, ShownForBoth(t.z1, t.z2, t.z1Error, t.z2Error));
  return Settled(t.z1, t.z1Error) && Settled(t.z2, t.z2Error);
}

}  // namespace

void SolveQuadratic(Complex a, Complex b, Complex c, Complex& delta, Complex& z1, Complex& z2) {
  const TextbookSolution textbook = TextbookQuadratic(a, b, c);
  delta = textbook.delta;
  z1 = textbook.z1;
  z2 = textbook.z2;
  const bool deltaSettled = Settled(textbook.delta, textbook.deltaError);
  if (!RootsSettled(textbook)) {
    const AccurateSolution accurate = AccurateQuadratic(a, b, c);
    if (!deltaSettled) delta = Checked(textbook.delta, accurate.delta);
    z1 = Checked(textbook.z1, accurate.z1);
    z2 = Checked(textbook.z2, accurate.z2);
  } else if (!deltaSettled) {
    delta = Checked(textbook.delta, AccurateDiscriminant(a, b, c));
  }
}

Showable WhatMayBeShown(Complex delta, Complex z1, Complex z2) {
  return {IsFinite(delta), IsFinite(z1) && IsFinite(z2)};
}

}  // namespace zquad
