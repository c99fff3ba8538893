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

// One equation per pass until ESC at the final prompt; gives the exit status.
int RunProgram(Console& console);

}  // namespace zquad
