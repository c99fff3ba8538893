#include "console/solution.h"

#include "complex/solver.h"

namespace zquad {

SolvedEquation Solve(Complex a, Complex b, Complex c) {
  SolvedEquation solved;
  SolveQuadratic(a, b, c, solved.delta, solved.z1, solved.z2);
  const Showable shown = WhatMayBeShown(solved.delta, solved.z1, solved.z2);
  solved.deltaShown = shown.delta;
  solved.rootsShown = shown.roots;
  return solved;
}

void ShownSolution::Write(Place& place, char* (*writer)(char*, Complex), Complex z) {
  char* const start = bytes_ + used_;
  place = {used_, static_cast<std::size_t>(writer(start, z) - start), true};
  used_ += place.size;
}

ShownSolution::ShownSolution(const SolvedEquation& solved, Precision precision, SolutionForms forms) {
  const bool full = precision == Precision::kFull;
  if (solved.rootsShown) {
    const bool same =
        full ? solved.z1.re == solved.z2.re && solved.z1.im == solved.z2.im : ComplexEqual(solved.z1, solved.z2);
    solutions_ = same ? 1 : 2;
  }
  if (forms.texts) {
    const auto write = full ? WriteFullComplex : WriteComplex;
    if (solved.deltaShown) Write(delta_, write, solved.delta);
    if (solved.rootsShown) Write(z1_, write, solved.z1);
    if (solved.rootsShown && (full || solutions_ == 2)) Write(z2_, write, solved.z2);
  }
  if (!full || !forms.pairs) return;
  if (solved.deltaShown) Write(deltaPair_, WriteJsonPair, solved.delta);
  if (solved.rootsShown) {
    Write(z1Pair_, WriteJsonPair, solved.z1);
    Write(z2Pair_, WriteJsonPair, solved.z2);
  }
}

EquationResult RecordOf(std::string_view a, std::string_view b, std::string_view c, const ShownSolution& solution) {
  EquationResult result;
  result.a = a;
  result.b = b;
  result.c = c;
  result.delta = solution.Delta();
  result.solutions = solution.Solutions();
  result.z1 = solution.Z1();
  result.z2 = solution.Solutions() == 1 && !solution.Z2() ? result.z1 : solution.Z2();
  result.deltaPair = solution.DeltaPair();
  result.z1Pair = solution.Z1Pair();
  result.z2Pair = solution.Z2Pair();
  return result;
}

}  // namespace zquad
