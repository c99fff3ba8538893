#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "complex/complex.h"
#include "console/console.h"

namespace zquad {

namespace colour {
constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kYellow = 14;
}  // namespace colour

// An accepted coefficient, with its entry as the line editor kept it (a
// decimal comma stays a comma).
struct Coefficient {
  Complex value;
  std::string entry;
};

// Prompts for one coefficient until an entry is well formed (and, with
// refuseZero, not zero); nothing when the input ends first.
std::optional<Coefficient> ReadEntry(Console& console, std::string_view name, bool refuseZero);
// The same, for its value alone.
std::optional<Complex> ReadCoefficient(Console& console, std::string_view name, bool refuseZero);

enum class CoefficientsRead {
  kComplete,
  kEndedBeforeA,  // nothing of the equation was accepted yet
  kEndedAfterA,   // the input ended within an equation
};
// Reads into a, b and c, which after an incomplete read hold what was read.
CoefficientsRead ReadCoefficients(Console& console, Coefficient& a, Coefficient& b, Coefficient& c);
CoefficientsRead ReadCoefficients(Console& console, Complex& a, Complex& b, Complex& c);

// The equation solved, with every text as the screen shows it.
EquationResult Solve(const Coefficient& a, const Coefficient& b, const Coefficient& c);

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
