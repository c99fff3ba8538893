#pragma once

#include <optional>
#include <string_view>

#include "complex/complex.h"
#include "console/console.h"

namespace zquad {

namespace colour {
constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kYellow = 14;
}  // namespace colour

// Prompts for one coefficient until an entry is well formed (and, with
// refuseZero, not zero); nothing when the input ends first.
std::optional<Complex> ReadCoefficient(Console& console, std::string_view name, bool refuseZero);

enum class CoefficientsRead {
  kComplete,
  kEndedBeforeA,    // nothing of the equation was accepted yet
  kEndedAfterA,     // the input ended within an equation
};
CoefficientsRead ReadCoefficients(Console& console, Complex& a, Complex& b, Complex& c);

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
