#pragma once

#include "console/console_output.h"
#include "console/equation_source.h"
#include "console/run_end.h"
#include "console/solution.h"

namespace zquad {

// Solves every equation of the source in turn. Where a screen shows them,
// each is shown as the dialogue would after its entry of c: the three
// entries, then the result; where data lines are written, each gets its
// row; the values in both at the precision asked for. An equation that cannot be solved gets one warning,
// "zquad: line N: ..." or "zquad: argument N: ...", and nothing else; the
// next one stands alone. Ends at the end of the input, or at once when a
// read or a write fails.
RunEnd SolveEquations(ConsoleOutput& output, EquationSource& source, Precision precision = Precision::kSevenDecimals);

}  // namespace zquad
