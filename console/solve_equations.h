#pragma once

#include "console/console.h"
#include "console/dialogue.h"
#include "console/equation_source.h"

namespace zquad {

// Solves every equation of the source in turn and shows each as the dialogue
// would after its entry of c: the three entries, then the result. An equation
// that cannot be solved gets one warning, "zquad: line N: ..." or
// "zquad: argument N: ...", and nothing else; the next one stands alone. Ends
// at the end of the input, or at once when a read or a write fails.
SessionEnd SolveEquations(Console& console, EquationSource& source);

}  // namespace zquad
