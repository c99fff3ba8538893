#include "console/dialogue.h"

#include <algorithm>
#include <utility>

#include "complex/solver.h"
#include "console/key_codes.h"
#include "console/line_editor.h"
#include "numtext/entry.h"
#include "numtext/format.h"

namespace zquad {

namespace {

void WriteHeader(Console& console) {
  console.ClearScreen();
  console.SetTextColour(colour::kYellow);
  console.WriteLine("Second degree complex equations in one variable");
  console.WriteLine("===============================================");
  console.WriteLine("");
  console.SetTextColour(colour::kLightGrey);
  console.WriteText("Solving equations of the form ");
  console.SetTextColour(colour::kYellow);
  console.WriteText("az^2 + bz + c = 0");
  console.SetTextColour(colour::kLightGrey);
  console.WriteLine(",");
  console.WriteLine("where z is a complex variable and a, b, c are complex coefficients.");
  console.WriteLine("");
}

// The equation solved, before any of its values becomes text.
struct Solution {
  Complex delta, z1, z2;
  Showable shown;
  int solutions = 0;  // as in EquationResult
};

Solution SolveValues(const Coefficient& a, const Coefficient& b, const Coefficient& c) {
  Solution s;
  SolveQuadratic(a.value, b.value, c.value, s.delta, s.z1, s.z2);
  s.shown = WhatMayBeShown(s.delta, s.z1, s.z2);
  if (s.shown.roots) s.solutions = ComplexEqual(s.z1, s.z2) ? 1 : 2;
  return s;
}

// The texts of a value are made where they are written, in buffers of their
// own, so that no string is built for the screen.
void WriteValueLine(Console& console, std::string_view label, Complex value) {
  console.WriteText(label);
  console.WriteLine(ComplexText(value).View());
}

void WriteRoots(Console& console, const Solution& s) {
  console.WriteText("The equation has ");
  console.WriteText(s.solutions == 1 ? "one (double) solution: " : "two solutions: ");
  console.SetTextColour(colour::kLightGreen);
  if (s.solutions == 1) {
    WriteValueLine(console, "z = ", s.z1);
  } else {
    console.WriteText("z1 = ");
    console.WriteText(ComplexText(s.z1).View());
    WriteValueLine(console, ", z2 = ", s.z2);
  }
  console.SetTextColour(colour::kLightGrey);
}

void WriteSolution(Console& console, const Solution& s) {
  console.WriteLine("");
  if (s.shown.delta) WriteValueLine(console, "Delta = ", s.delta);
  if (s.solutions > 0) {
    WriteRoots(console, s);
  } else {
    console.WriteLine("The equation cannot be solved: its numbers are out of range.");
  }
  console.WriteLine("");
  console.WriteText("ENTER ESC to terminate the program, any other key for new equation ");
}

// No value computed past an overflow, a division by zero or an invalid
// operation is shown.
EquationResult ResultOf(const Coefficient& a, const Coefficient& b, const Coefficient& c, const Solution& s) {
  EquationResult result;
  result.a = a.entry;
  result.b = b.entry;
  result.c = c.entry;
  if (s.shown.delta) result.delta = FormatComplex(s.delta);
  result.solutions = s.solutions;
  if (s.solutions > 0) {
    result.z1 = FormatComplex(s.z1);
    result.z2 = s.solutions == 1 ? result.z1 : FormatComplex(s.z2);
  }
  return result;
}

// One text, as the names are one letter long.
void WritePrompt(Console& console, std::string_view name) {
  constexpr std::string_view kBefore = "  ", kAfter = " ? ";
  char prompt[16];
  if (name.size() > sizeof prompt - kBefore.size() - kAfter.size()) {
    console.WriteText(kBefore);
    console.WriteText(name);
    console.WriteText(kAfter);
    return;
  }
  char* end = std::copy(kBefore.begin(), kBefore.end(), prompt);
  end = std::copy(name.begin(), name.end(), end);
  end = std::copy(kAfter.begin(), kAfter.end(), end);
  console.WriteText(std::string_view(prompt, static_cast<std::size_t>(end - prompt)));
}

// Both codes of an extended key are consumed, so an arrow key starts exactly
// one new pass, and an extended key whose second code is 27 ends as ESC does.
std::optional<std::uint8_t> ReadFinalKey(Console& console) {
  const std::optional<std::uint8_t> key = console.ReadAnswerKey();
  if (key && *key == keys::kExtended) return console.ReadKey();
  return key;
}

// The keys stopped coming: the console knows whether by a failure.
SessionEnd Ended(const Console& console, bool withinEquation) {
  const ConsoleEnd end = console.End();
  SessionEnd session;
  session.warnings = console.Warnings();
  session.error = end.error;
  switch (end.kind) {
    case ConsoleEnd::Kind::kHungUp: session.how = SessionEnd::How::kHungUp; break;
    case ConsoleEnd::Kind::kInputFailed: session.how = SessionEnd::How::kInputFailed; break;
    case ConsoleEnd::Kind::kOutputFailed: session.how = SessionEnd::How::kOutputFailed; break;
    case ConsoleEnd::Kind::kEnded:
      session.how = withinEquation ? SessionEnd::How::kWithinEquation : SessionEnd::How::kEndOfInput;
      break;
  }
  return session;
}

}  // namespace

EquationResult Solve(const Coefficient& a, const Coefficient& b, const Coefficient& c) {
  return ResultOf(a, b, c, SolveValues(a, b, c));
}

std::optional<Coefficient> ReadEntry(Console& console, std::string_view name, bool refuseZero) {
  for (;;) {
    WritePrompt(console, name);
    std::optional<std::string> typed = ReadLine(console);
    if (!typed) {
      // A last line that the editor left empty is still a line of the input.
      console.ReportEntry(name, "", EntryVerdict::kUnfinished);
      return std::nullopt;
    }
    const std::optional<Complex> read = EntryValue(*typed);
    if (!read) {
      console.ReportEntry(name, *typed, EntryVerdict::kMalformed);
      continue;
    }
    const Complex value = *read;
    if (refuseZero && ComplexEqual(value, Complex{0.0, 0.0})) {
      console.ReportEntry(name, *typed, EntryVerdict::kZero);
      continue;
    }
    console.ReportEntry(name, *typed, EntryVerdict::kAccepted);
    return Coefficient{value, std::move(*typed)};
  }
}

std::optional<Complex> ReadCoefficient(Console& console, std::string_view name, bool refuseZero) {
  const std::optional<Coefficient> read = ReadEntry(console, name, refuseZero);
  if (!read) return std::nullopt;
  return read->value;
}

CoefficientsRead ReadCoefficients(Console& console, Coefficient& a, Coefficient& b, Coefficient& c) {
  console.WriteLine("Please, enter the equation coefficients:");
  auto readA = ReadEntry(console, "a", true);
  if (!readA) return CoefficientsRead::kEndedBeforeA;
  auto readB = ReadEntry(console, "b", false);
  auto readC = readB ? ReadEntry(console, "c", false) : std::nullopt;
  if (!readC) return CoefficientsRead::kEndedAfterA;
  a = std::move(*readA);
  b = std::move(*readB);
  c = std::move(*readC);
  return CoefficientsRead::kComplete;
}

CoefficientsRead ReadCoefficients(Console& console, Complex& a, Complex& b, Complex& c) {
  Coefficient readA, readB, readC;
  const CoefficientsRead read = ReadCoefficients(console, readA, readB, readC);
  if (read == CoefficientsRead::kComplete) {
    a = readA.value;
    b = readB.value;
    c = readC.value;
  }
  return read;
}

SessionEnd RunProgram(Console& console) {
  for (;;) {
    WriteHeader(console);
    Coefficient a, b, c;
    switch (ReadCoefficients(console, a, b, c)) {
      case CoefficientsRead::kComplete: break;
      case CoefficientsRead::kEndedBeforeA: return Ended(console, false);
      case CoefficientsRead::kEndedAfterA: return Ended(console, true);
    }
    const Solution solution = SolveValues(a, b, c);
    WriteSolution(console, solution);
    // The record of texts is made only for a console that keeps it.
    if (console.ReportsEquations()) console.ReportEquation(ResultOf(a, b, c, solution));
    const std::optional<std::uint8_t> key = ReadFinalKey(console);
    if (!key) return Ended(console, false);
    if (*key == keys::kEscape) return {SessionEnd::How::kEscape, 0, console.Warnings()};
  }
}

}  // namespace zquad
