#pragma once

#include <optional>
#include <string_view>

#include "complex/complex.h"
#include "console/equation_record.h"
#include "numtext/format.h"

namespace zquad {

// An equation solved: the text of each value that may be shown, made once
// for the screen and the data lines alike. No value computed past an
// overflow, a division by zero or an invalid operation is shown.
struct ShownSolution {
  std::optional<ComplexText> delta, z1, z2;  // z2 only for two solutions
  int solutions = 0;                         // as in EquationResult
};

// Solves a·z² + b·z + c = 0 for an a that is not zero.
ShownSolution SolveForShowing(Complex a, Complex b, Complex c);

// The solved equation as data: its entries as kept, and the shown texts,
// which last as long as the solution.
EquationResult RecordOf(std::string_view a, std::string_view b, std::string_view c, const ShownSolution& solution);

}  // namespace zquad
