#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "complex/complex.h"
#include "console/console.h"

namespace zquad {

// An accepted coefficient, with its entry as the line editor kept it (a
// decimal comma stays a comma).
struct Coefficient {
  Complex value;
  std::string entry;
};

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

// Shows an entry as the dialogue shows it once it is typed: the prompt, the
// entry and its line end.
void ShowEntry(Console& console, std::string_view name, std::string_view entry);

// Solves the equation and shows its result as the dialogue does after the
// entry of c: an empty line, the Delta line and the solution or out-of-range
// line, and an empty line; a console that keeps results as data gets the row.
void SolveAndShow(Console& console, const Coefficient& a, const Coefficient& b, const Coefficient& c);

// How a session of the dialogue ended; the program's entry point turns it
// into a message and an exit status.
struct SessionEnd {
  enum class How {
    kEscape,          // ESC at the final prompt
    kEndOfInput,      // the input ended between equations
    kWithinEquation,  // the input ended before the equation was complete
    kHungUp,
    kInputFailed,
    kOutputFailed,
  };
  How how = How::kEscape;
  int error = 0;     // errno of the failed read or write
  int warnings = 0;  // lines of the input that were not taken as written
};

// One equation per pass until ESC at the final prompt or the end of the input.
SessionEnd RunProgram(Console& console);

}  // namespace zquad
