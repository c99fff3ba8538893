#pragma once

#include <string_view>

#include "console/coefficient.h"
#include "console/console.h"
#include "console/run_end.h"
#include "console/solution.h"

namespace zquad {

// Prompts for one coefficient until an entry is well formed (and, with
// refuseZero, not zero), read into the coefficient that keeps it; false when
// the input ends first.
bool ReadCoefficient(Console& console, std::string_view name, bool refuseZero, Coefficient& into);

enum class CoefficientsRead {
  kComplete,
  kEndedBeforeA,  // nothing of the equation was accepted yet
  kEndedAfterA,   // the input ended within an equation
};
// Reads into a, b and c, which after an incomplete read hold what was read.
CoefficientsRead ReadCoefficients(Console& console, Coefficient& a, Coefficient& b, Coefficient& c);

// One equation per pass until ESC at the final prompt or the end of the
// input: the header, the entries, the result and the final prompt, in that
// order on the screen; a console that keeps results as data gets each row,
// its values at dataPrecision.
RunEnd RunProgram(Console& console, Precision dataPrecision = Precision::kSevenDecimals);

}  // namespace zquad
