#include "console/solve_equations.h"

#include <string>

#include "console/warning_text.h"
#include "numtext/entry.h"

namespace zquad {

namespace {

constexpr std::string_view kNames[3] = {"a", "b", "c"};

// "zquad: line N: ..." or "zquad: argument N: ...", through the console.
class PlaceWarnings {
 public:
  PlaceWarnings(Console& console, std::string_view place) : console_(console), place_(place) {}
  // The parts as for WarningText.
  template <typename... Parts>
  void Warn(long number, const Parts&... parts) {
    console_.Warn(WarningText(text_, place_, " ", number, ": ", parts...));
  }

 private:
  Console& console_;
  std::string_view place_;
  std::string text_;  // the last warning's, kept for its room
};

// The coefficients of an equation that can be solved, or one warning for the
// first thing that keeps it from being solved.
bool ReadEquation(const SourcedEquation& equation, PlaceWarnings& warnings, Coefficient (&into)[3]) {
  if (equation.found != 3) {
    warnings.Warn(equation.places[0], "expected three coefficients, found ", equation.found);
    return false;
  }
  if (equation.tooLong) {
    const std::size_t k = *equation.tooLong;
    warnings.Warn(equation.places[k], kNames[k], " is longer than ", kLongestEntry, " characters");
    return false;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const std::optional<Complex> value = EntryValue(equation.entries[k]);
    if (!value) {
      warnings.Warn(equation.places[k], kNames[k], " is not a coefficient: ", Typed{equation.entries[k]});
      return false;
    }
    if (k == 0 && ComplexEqual(*value, Complex{0.0, 0.0})) {
      warnings.Warn(equation.places[k], "a must not be 0");
      return false;
    }
    into[k].value = *value;
    into[k].entry.assign(equation.entries[k]);
  }
  return true;
}

SessionEnd Ended(const Console& console, const EquationSource& source) {
  const ConsoleEnd end = console.End();
  if (end.kind == ConsoleEnd::Kind::kOutputFailed) {
    return {SessionEnd::How::kOutputFailed, end.error, console.Warnings()};
  }
  if (const std::optional<int> error = source.Failure()) {
    return {SessionEnd::How::kInputFailed, *error, console.Warnings()};
  }
  return {SessionEnd::How::kEndOfInput, 0, console.Warnings()};
}

}  // namespace

SessionEnd SolveEquations(Console& console, EquationSource& source) {
  PlaceWarnings warnings(console, source.PlaceName());
  SourcedEquation equation;
  Coefficient coefficients[3];
  for (;;) {
    // A reader that waits for each result gets it before the next is read.
    if (!source.Ready()) console.Flush();
    if (console.End().kind == ConsoleEnd::Kind::kOutputFailed) break;
    const bool read = source.Next(equation);
    if (const std::optional<std::string_view> notice = source.TakeNotice()) warnings.Warn(1, *notice);
    if (!read) break;
    if (!ReadEquation(equation, warnings, coefficients)) continue;
    for (std::size_t k = 0; k < 3; ++k) ShowEntry(console, kNames[k], coefficients[k].entry);
    SolveAndShow(console, coefficients[0], coefficients[1], coefficients[2]);
  }
  console.Flush();
  return Ended(console, source);
}

}  // namespace zquad
