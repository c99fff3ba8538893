#include "console/solution.h"

#include "complex/solver.h"

namespace zquad {

ShownSolution SolveForShowing(Complex a, Complex b, Complex c) {
  Complex delta, z1, z2;
  SolveQuadratic(a, b, c, delta, z1, z2);
  const Showable shown = WhatMayBeShown(delta, z1, z2);
  ShownSolution solution;
  if (shown.delta) solution.delta.emplace(delta);
  if (!shown.roots) return solution;
  solution.solutions = ComplexEqual(z1, z2) ? 1 : 2;
  solution.z1.emplace(z1);
  if (solution.solutions == 2) solution.z2.emplace(z2);
  return solution;
}

namespace {
std::optional<std::string_view> ViewOf(const std::optional<ComplexText>& text) {
  if (!text) return std::nullopt;
  return text->View();
}
}  // namespace

EquationResult RecordOf(std::string_view a, std::string_view b, std::string_view c, const ShownSolution& solution) {
  EquationResult result;
  result.a = a;
  result.b = b;
  result.c = c;
  result.delta = ViewOf(solution.delta);
  result.solutions = solution.solutions;
  result.z1 = ViewOf(solution.z1);
  result.z2 = solution.solutions == 1 ? result.z1 : ViewOf(solution.z2);
  return result;
}

}  // namespace zquad
