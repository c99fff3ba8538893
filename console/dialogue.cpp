#include "console/dialogue.h"

#include "complex/solver.h"
#include "console/key_codes.h"
#include "console/line_editor.h"
#include "numtext/entry.h"
#include "numtext/format.h"
#include "numtext/parse.h"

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

void WriteRoots(Console& console, Complex z1, Complex z2) {
  const bool doubleRoot = ComplexEqual(z1, z2);
  console.WriteText("The equation has ");
  console.WriteText(doubleRoot ? "one (double) solution: " : "two solutions: ");
  console.SetTextColour(colour::kLightGreen);
  if (doubleRoot) {
    console.WriteText("z = ");
    console.WriteLine(FormatComplex(z1));
  } else {
    console.WriteText("z1 = ");
    console.WriteText(FormatComplex(z1));
    console.WriteText(", z2 = ");
    console.WriteLine(FormatComplex(z2));
  }
  console.SetTextColour(colour::kLightGrey);
}

// No value computed past an overflow, a division by zero or an invalid
// operation reaches the screen.
void WriteSolution(Console& console, Complex a, Complex b, Complex c) {
  Complex delta, z1, z2;
  SolveQuadratic(a, b, c, delta, z1, z2);
  const Showable shown = WhatMayBeShown(delta, z1, z2);
  console.WriteLine("");
  if (shown.delta) {
    console.WriteText("Delta = ");
    console.WriteLine(FormatComplex(delta));
  }
  if (shown.roots) {
    WriteRoots(console, z1, z2);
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

std::optional<Complex> ReadCoefficient(Console& console, std::string_view name, bool refuseZero) {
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
    const std::string entry = NormaliseEntry(*typed);
    if (!IsWellFormedEntry(entry)) {
      console.ReportEntry(name, *typed, EntryVerdict::kMalformed);
      continue;
    }
    const Complex value = ParseComplex(entry);
    if (refuseZero && ComplexEqual(value, Complex{0.0, 0.0})) {
      console.ReportEntry(name, *typed, EntryVerdict::kZero);
      continue;
    }
    console.ReportEntry(name, *typed, EntryVerdict::kAccepted);
    return value;
  }
}

CoefficientsRead ReadCoefficients(Console& console, Complex& a, Complex& b, Complex& c) {
  console.WriteLine("Please, enter the equation coefficients:");
  const auto readA = ReadCoefficient(console, "a", true);
  if (!readA) return CoefficientsRead::kEndedBeforeA;
  const auto readB = ReadCoefficient(console, "b", false);
  const auto readC = readB ? ReadCoefficient(console, "c", false) : std::nullopt;
  if (!readC) return CoefficientsRead::kEndedAfterA;
  a = *readA;
  b = *readB;
  c = *readC;
  return CoefficientsRead::kComplete;
}

SessionEnd RunProgram(Console& console) {
  for (;;) {
    WriteHeader(console);
    Complex a, b, c;
    switch (ReadCoefficients(console, a, b, c)) {
      case CoefficientsRead::kComplete: break;
      case CoefficientsRead::kEndedBeforeA: return Ended(console, false);
      case CoefficientsRead::kEndedAfterA: return Ended(console, true);
    }
    WriteSolution(console, a, b, c);
    const std::optional<std::uint8_t> key = ReadFinalKey(console);
    if (!key) return Ended(console, false);
    if (*key == keys::kEscape) return {SessionEnd::How::kEscape, 0, console.Warnings()};
  }
}

}  // namespace zquad
