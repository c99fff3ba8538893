#include "console/dialogue.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>

#include "complex/solver.h"
#include "console/colours.h"
#include "console/key_codes.h"
#include "console/line_editor.h"
#include "numtext/entry.h"
#include "numtext/format.h"
#include "numtext/shown_form.h"

namespace zquad {

namespace {

// The title and the form of the equations, with the colours of their parts.
constexpr std::string_view kHeader =
    "Second degree complex equations in one variable\n"
    "===============================================\n"
    "\n"
    "Solving equations of the form az^2 + bz + c = 0,\n"
    "where z is a complex variable and a, b, c are complex coefficients.\n"
    "\n";
constexpr ColourChange kHeaderColours[] = {
    {0, colour::kYellow},
    {kHeader.find("Solving"), colour::kLightGrey},
    {kHeader.find("az^2"), colour::kYellow},
    {kHeader.find(",\nwhere"), colour::kLightGrey},
};

void WriteHeader(Console& console) {
  console.Screen().ClearScreen();
  console.Screen().WriteBlock(kHeader, kHeaderColours);
}

// The equation solved, before any of its values becomes text.
Solution SolveValues(const Coefficient& a, const Coefficient& b, const Coefficient& c) {
  return SolveEquation(a.value, b.value, c.value);
}

// Each value's text, made once for the screen and the data lines alike;
// only the values that are shown.
struct SolutionTexts {
  explicit SolutionTexts(const Solution& s) : solutions(s.solutions) {
    if (s.shown.delta) MakeText(delta, s, Value::kDelta);
    if (s.solutions > 0) MakeText(z1, s, Value::kZ1);
    if (s.solutions == 2) MakeText(z2, s, Value::kZ2);
  }
  std::optional<ComplexText> delta, z1, z2;
  int solutions;
};

// The solution's lines are made in one buffer and go to the screen at once
// with their colours.
class SolutionText {
 public:
  void Add(std::string_view text) { end_ = std::copy(text.begin(), text.end(), end_); }
  void Colour(std::uint8_t colour) {
    assert(changes_ < colours_.size());
    colours_[changes_++] = {Text().size(), colour};
  }
  std::string_view Text() const { return {bytes_, static_cast<std::size_t>(end_ - bytes_)}; }
  std::span<const ColourChange> Colours() const { return {colours_.data(), changes_}; }

 private:
  // Three values and the longest of the fixed texts between them.
  char bytes_[3 * kComplexTextCapacity + 256];
  char* end_ = bytes_;
  std::array<ColourChange, 2> colours_;
  std::size_t changes_ = 0;
};

void AddRoots(SolutionText& text, const SolutionTexts& s) {
  text.Add("The equation has ");
  text.Add(s.solutions == 1 ? "one (double) solution: " : "two solutions: ");
  text.Colour(colour::kLightGreen);
  if (s.solutions == 1) {
    text.Add("z = ");
    text.Add(s.z1->View());
  } else {
    text.Add("z1 = ");
    text.Add(s.z1->View());
    text.Add(", z2 = ");
    text.Add(s.z2->View());
  }
  text.Add("\n");
  text.Colour(colour::kLightGrey);
}

void WriteSolution(Console& console, const SolutionTexts& s) {
  SolutionText text;
  text.Add("\n");
  if (s.delta) {
    text.Add("Delta = ");
    text.Add(s.delta->View());
    text.Add("\n");
  }
  if (s.solutions > 0) {
    AddRoots(text, s);
  } else {
    text.Add("The equation cannot be solved: its numbers are out of range.\n");
  }
  text.Add("\n");
  console.Screen().WriteBlock(text.Text(), text.Colours());
}

std::optional<std::string_view> ViewOf(const std::optional<ComplexText>& text) {
  if (!text) return std::nullopt;
  return text->View();
}

// No value computed past an overflow, a division by zero or an invalid
// operation is shown.
EquationResult ResultOf(const Coefficient& a, const Coefficient& b, const Coefficient& c, const SolutionTexts& s) {
  EquationResult result;
  result.a = a.entry;
  result.b = b.entry;
  result.c = c.entry;
  result.delta = ViewOf(s.delta);
  result.solutions = s.solutions;
  result.z1 = ViewOf(s.z1);
  result.z2 = s.solutions == 1 ? result.z1 : ViewOf(s.z2);
  return result;
}

// One text for the usual one-letter name.
void WritePrompt(Console& console, std::string_view name) {
  if (name.size() == 1) {
    char prompt[] = "  _ ? ";
    prompt[2] = name.front();
    console.Screen().WriteText(std::string_view(prompt, sizeof prompt - 1));
    return;
  }
  console.Screen().WriteText("  ");
  console.Screen().WriteText(name);
  console.Screen().WriteText(" ? ");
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
    case ConsoleEnd::Kind::kHungUp:
      session.how = SessionEnd::How::kHungUp;
      break;
    case ConsoleEnd::Kind::kInputFailed:
      session.how = SessionEnd::How::kInputFailed;
      break;
    case ConsoleEnd::Kind::kOutputFailed:
      session.how = SessionEnd::How::kOutputFailed;
      break;
    case ConsoleEnd::Kind::kEnded:
      session.how = withinEquation ? SessionEnd::How::kWithinEquation : SessionEnd::How::kEndOfInput;
      break;
  }
  return session;
}

}  // namespace

void ShowEntry(Console& console, std::string_view name, std::string_view entry) {
  WritePrompt(console, name);
  console.Screen().EchoLine(entry);
}

// The screen's text is made only for a screen that shows it, the record of
// texts only for a console that keeps it.
void SolveAndShow(Console& console, const Coefficient& a, const Coefficient& b, const Coefficient& c) {
  const SolutionTexts texts(SolveValues(a, b, c));
  if (console.Screen().Shows()) WriteSolution(console, texts);
  if (console.ReportsEquations()) console.ReportEquation(ResultOf(a, b, c, texts));
}

// The entry is read into the coefficient that keeps it, so that it is not
// copied again.
bool ReadCoefficient(Console& console, std::string_view name, bool refuseZero, Coefficient& into) {
  for (;;) {
    WritePrompt(console, name);
    if (!ReadLine(console, into.entry)) {
      // A last line that the editor left empty is still a line of the input.
      console.ReportEntry(name, "", EntryVerdict::kUnfinished);
      return false;
    }
    const std::optional<Complex> read = EntryValue(into.entry);
    if (!read) {
      console.ReportEntry(name, into.entry, EntryVerdict::kMalformed);
      continue;
    }
    if (refuseZero && ComplexEqual(*read, Complex{0.0, 0.0})) {
      console.ReportEntry(name, into.entry, EntryVerdict::kZero);
      continue;
    }
    console.ReportEntry(name, into.entry, EntryVerdict::kAccepted);
    into.value = *read;
    return true;
  }
}

CoefficientsRead ReadCoefficients(Console& console, Coefficient& a, Coefficient& b, Coefficient& c) {
  console.Screen().WriteLine("Please, enter the equation coefficients:");
  if (!ReadCoefficient(console, "a", true, a)) return CoefficientsRead::kEndedBeforeA;
  if (!ReadCoefficient(console, "b", false, b) || !ReadCoefficient(console, "c", false, c)) {
    return CoefficientsRead::kEndedAfterA;
  }
  return CoefficientsRead::kComplete;
}

SessionEnd RunProgram(Console& console) {
  for (;;) {
    WriteHeader(console);
    Coefficient a, b, c;
    switch (ReadCoefficients(console, a, b, c)) {
      case CoefficientsRead::kComplete:
        break;
      case CoefficientsRead::kEndedBeforeA:
        return Ended(console, false);
      case CoefficientsRead::kEndedAfterA:
        return Ended(console, true);
    }
    SolveAndShow(console, a, b, c);
    console.Screen().WriteText("ENTER ESC to terminate the program, any other key for new equation ");
    const std::optional<std::uint8_t> key = ReadFinalKey(console);
    if (!key) return Ended(console, false);
    if (*key == keys::kEscape) return {SessionEnd::How::kEscape, 0, console.Warnings()};
  }
}

}  // namespace zquad
