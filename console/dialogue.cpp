#include "console/dialogue.h"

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

void WriteRoots(Console& console, const EquationResult& result) {
  console.WriteText("The equation has ");
  console.WriteText(result.solutions == 1 ? "one (double) solution: " : "two solutions: ");
  console.SetTextColour(colour::kLightGreen);
  if (result.solutions == 1) {
    console.WriteText("z = ");
    console.WriteLine(*result.z1);
  } else {
    console.WriteText("z1 = ");
    console.WriteText(*result.z1);
    console.WriteText(", z2 = ");
    console.WriteLine(*result.z2);
  }
  console.SetTextColour(colour::kLightGrey);
}

void WriteSolution(Console& console, const EquationResult& result) {
  console.WriteLine("");
  if (result.delta) {
    console.WriteText("Delta = ");
    console.WriteLine(*result.delta);
  }
  if (result.solutions > 0) {
    WriteRoots(console, result);
  } else {
    console.WriteLine("The equation cannot be solved: its numbers are out of range.");
  }
  console.WriteLine("");
  console.WriteText("ENTER ESC to terminate the program, any other key for new equation ");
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

// No value computed past an overflow, a division by zero or an invalid
// operation is shown.
EquationResult Solve(const Coefficient& a, const Coefficient& b, const Coefficient& c) {
  Complex delta, z1, z2;
  SolveQuadratic(a.value, b.value, c.value, delta, z1, z2);
  const Showable shown = WhatMayBeShown(delta, z1, z2);
  EquationResult result;
  result.a = a.entry;
  result.b = b.entry;
  result.c = c.entry;
  if (shown.delta) result.delta = FormatComplex(delta);
  if (shown.roots) {
    const bool doubleRoot = ComplexEqual(z1, z2);
    result.solutions = doubleRoot ? 1 : 2;
    result.z1 = FormatComplex(z1);
    result.z2 = doubleRoot ? result.z1 : FormatComplex(z2);
  }
  return result;
}

std::optional<Coefficient> ReadEntry(Console& console, std::string_view name, bool refuseZero) {
  for (;;) {
    console.WriteText("  ");
    console.WriteText(name);
    console.WriteText(" ? ");
    const std::optional<std::string> typed = ReadLine(console);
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
    return Coefficient{value, *typed};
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
    const EquationResult result = Solve(a, b, c);
    WriteSolution(console, result);
    console.ReportEquation(result);
    const std::optional<std::uint8_t> key = ReadFinalKey(console);
    if (!key) return Ended(console, false);
    if (*key == keys::kEscape) return {SessionEnd::How::kEscape, 0, console.Warnings()};
  }
}

}  // namespace zquad
