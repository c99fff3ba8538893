#include "console/solution.h"

#include "complex/nearest_double.h"
#include "numtext/shown_form.h"

namespace zquad {

SolvedEquation Solve(Complex a, Complex b, Complex c) { return {a, b, c, SolveEquation(a, b, c)}; }

void ShownSolution::Write(Place& place, char* (*writer)(char*, Complex), Complex z) {
  char* const start = bytes_ + used_;
  place = {used_, static_cast<std::size_t>(writer(start, z) - start), true};
  used_ += place.size;
}

// Straight from the double where the solver's value stays, as nearly every
// value does.
void ShownSolution::WriteShown(Place& place, const Solution& solution, Value value) {
  const bool exact = value == Value::kDelta ? solution.deltaExact : solution.rootsExact;
  const Complex z = value == Value::kDelta ? solution.delta : value == Value::kZ1 ? solution.z1 : solution.z2;
  char* const start = bytes_ + used_;
  char* const end = exact ? WriteComplex(start, ShownValueOf(solution, value)) : WriteComplex(start, z);
  place = {used_, static_cast<std::size_t>(end - start), true};
  used_ += place.size;
}

// The doubles nearest the exact values; one solution is one double, and a
// value whose nearest double is beyond the range is not written.
void ShownSolution::WriteFull(const SolvedEquation& solved, SolutionForms forms) {
  const FullPrecisionSolution nearest = FullPrecisionQuadratic(solved.a, solved.b, solved.c);
  const bool deltaShown = IsFinite(nearest.delta);
  const bool rootsShown = IsFinite(nearest.z1) && IsFinite(nearest.z2);
  if (rootsShown) {
    solutions_ = nearest.z1.re == nearest.z2.re && nearest.z1.im == nearest.z2.im ? 1 : 2;
  }
  if (forms.texts) {
    if (deltaShown) Write(delta_, WriteFullComplex, nearest.delta);
    if (rootsShown) {
      Write(z1_, WriteFullComplex, nearest.z1);
      Write(z2_, WriteFullComplex, nearest.z2);
    }
  }
  if (!forms.pairs) return;
  if (deltaShown) Write(deltaPair_, WriteJsonPair, nearest.delta);
  if (rootsShown) {
    Write(z1Pair_, WriteJsonPair, nearest.z1);
    Write(z2Pair_, WriteJsonPair, nearest.z2);
  }
}

ShownSolution::ShownSolution(const SolvedEquation& solved, Precision precision, SolutionForms forms) {
  if (precision == Precision::kFull) {
    WriteFull(solved, forms);
    return;
  }
  const Solution& s = solved.solution;
  solutions_ = s.solutions;
  if (!forms.texts) return;
  if (s.shown.delta) WriteShown(delta_, s, Value::kDelta);
  if (s.solutions > 0) WriteShown(z1_, s, Value::kZ1);
  if (s.solutions == 2) WriteShown(z2_, s, Value::kZ2);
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
