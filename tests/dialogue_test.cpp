#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "scripted_console.h"

namespace zquad {
namespace {

using testing::ReadValue;
using testing::RecordingScreen;
using testing::ScriptedConsole;
using testing::ScriptedKeys;
using How = RunEnd::How;
using ColourRun = RecordingScreen::Run;

constexpr std::uint8_t kEsc = 27;
// Background 1 from start-up, under the dialogue's three colours.
constexpr std::uint8_t kGrey = 0x17, kGreen = 0x1A, kYellow = 0x1E;

struct Session {
  RecordingScreen screen;
  std::string messages;
  RunEnd end;
};

Session Play(ScriptedKeys& keys) {
  ScriptedConsole scripted(keys);
  Session s;
  s.end = RunProgram(scripted.console);
  s.screen = scripted.screen;
  s.messages = scripted.messages.text;
  return s;
}

// The line that begins with `start`, or "" when there is none.
std::string LineStarting(const RecordingScreen& screen, std::string_view start) {
  for (const auto& line : screen.Lines()) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

TEST(RunProgram, OnePassByteForByteWithItsColours) {
  ScriptedKeys keys;
  keys.Type("1\n-3\n2\n").Press(kEsc);
  const Session s = Play(keys);
  EXPECT_EQ(s.end.how, How::kEscape);
  const std::vector<ColourRun> expected = {
      {kYellow,
       "Second degree complex equations in one variable\r\n"
       "===============================================\r\n"
       "\r\n"},
      {kGrey, "Solving equations of the form "},
      {kYellow, "az^2 + bz + c = 0"},
      {kGrey,
       ",\r\n"
       "where z is a complex variable and a, b, c are complex coefficients.\r\n"
       "\r\n"
       "Please, enter the equation coefficients:\r\n"
       "  a ? 1\r\n"
       "  b ? -3\r\n"
       "  c ? 2\r\n"
       "\r\n"
       "Delta = 1\r\n"
       "The equation has two solutions: "},
      {kGreen, "z1 = 1, z2 = 2\r\n"},
      {kGrey, "\r\nENTER ESC to terminate the program, any other key for new equation "},
  };
  EXPECT_EQ(s.screen.Runs(), expected);
  // The first pass clears in the start-up colour; ESC writes nothing more.
  EXPECT_EQ(s.screen.clearAttributes, std::vector<std::uint8_t>{RecordingScreen::kStartAttribute});
  EXPECT_EQ(s.screen.Attribute(), kGrey);
}

TEST(RunProgram, ResultLines) {
  const struct {
    const char* entries;
    const char* delta;
    const char* result;
  } cases[] = {
      {"1\n2\n1\n", "Delta = 0", "The equation has one (double) solution: z = -1"},
      {"1\n1\n1\n", "Delta = -3", "The equation has two solutions: z1 = -0.5-0.8660254i, z2 = -0.5+0.8660254i"},
      {"i\n0\n1\n", "Delta = -4i",
       "The equation has two solutions: z1 = 0.7071068+0.7071068i, z2 = -0.7071068-0.7071068i"},
      {"1\n0\n1\n", "Delta = -4", "The equation has two solutions: z1 = -i, z2 = i"},
      // Roots that differ by less than the tolerance are one, though Delta is not 0.
      {"1\n0\n-0.00000000000000000000000001\n", "Delta = 0", "The equation has one (double) solution: z = 0"},
      // The textbook formula would show z2 = -1.0000056; z1 shows its 17 digits.
      {"0.000000000002\n1\n1\n", "Delta = 1", "The equation has two solutions: z1 = -499999999999.00001, z2 = -1"},
      {"1,5-2i\n+i\n-i\n", "Delta = 7+6i",
       "The equation has two solutions: z1 = -0.0131788-0.7020575i, z2 = 0.3331788+0.4620575i"},
  };
  for (const auto& c : cases) {
    ScriptedKeys keys;
    keys.Type(c.entries).Press(kEsc);
    const Session s = Play(keys);
    SCOPED_TRACE(c.entries);
    EXPECT_EQ(LineStarting(s.screen, "Delta = "), c.delta);
    EXPECT_EQ(LineStarting(s.screen, "The equation "), c.result);
  }
}

TEST(RunProgram, OneSolutionLineIsGreenFromZ) {
  ScriptedKeys keys;
  keys.Type("1\n2\n1\n").Press(kEsc);
  const auto runs = Play(keys).screen.Runs();
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[runs.size() - 3].text.substr(runs[runs.size() - 3].text.size() - 23), "one (double) solution: ");
  EXPECT_EQ(runs[runs.size() - 2], (ColourRun{kGreen, "z = -1\r\n"}));
}

// Where the textbook arithmetic leaves the double range but the roots do not,
// the roots are shown in green; only a Delta beyond the range is left out,
// and the root line then follows the blank line after the entries.
TEST(RunProgram, ScreensWhereTheArithmeticLeftItsRange) {
  const std::string hundredZeros(100, '0');
  const struct {
    std::string entries;
    bool deltaShown;
    std::string roots;
  } cases[] = {
      {"1\n1" + hundredZeros + "\n1\n", true, "z1 = -1" + hundredZeros + ", z2 = 0"},  // the modulus overflowed
      {"1\n0\n0." + std::string(170, '0') + "1i\n", true, "z = 0"},                    // √Δ divided by zero
      {"1\n1" + std::string(160, '0') + "\n1\n", false, "z1 = -1" + std::string(160, '0') + ", z2 = 0"},  // Δ beyond
  };
  for (const auto& c : cases) {
    ScriptedKeys keys;
    keys.Type(c.entries).Press(kEsc);
    const Session s = Play(keys);
    const auto lines = s.screen.Lines();
    const auto result = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.rfind("The equation has ", 0) == 0; });
    ASSERT_NE(result, lines.end()) << c.entries;
    EXPECT_NE(result->find(c.roots), std::string::npos) << *result;
    const std::string before = *(result - 1);
    if (c.deltaShown) {
      EXPECT_EQ(before.rfind("Delta = ", 0), 0u);
      EXPECT_EQ(*(result - 2), "");
    } else {
      EXPECT_EQ(before, "");
      EXPECT_EQ(*(result - 2), "  c ? 1");
    }
    EXPECT_EQ(*(result + 1), "");
    EXPECT_EQ(*(result + 2), "ENTER ESC to terminate the program, any other key for new equation");
    EXPECT_EQ(LineStarting(s.screen, "The equation cannot"), "");
    const auto runs = s.screen.Runs();
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const ColourRun& r) { return r.attribute == kGreen; }));
  }
}

TEST(RunProgram, ModulusOverflowStillShowsDelta) {
  ScriptedKeys keys;
  keys.Type("1\n1" + std::string(100, '0') + "\n1\n").Press(kEsc);
  const std::string delta = LineStarting(Play(keys).screen, "Delta = ");
  // b is the double nearest 1e100, whose square less 4 is 1.00000000000000003e200.
  EXPECT_EQ(delta.size(), 8u + 201u);
  EXPECT_EQ(delta.substr(8), "1" + std::string(200, '0'));
}

TEST(RunProgram, KeyRuleAtTheFinalPrompt) {
  const struct {
    const char* what;
    ScriptedKeys keys;
    std::size_t passes;
    std::size_t keysLeft;
  } cases[] = {
      {"ESC ends", ScriptedKeys("1\n0\n0\n").Press(kEsc).Type("more"), 1, 4},
      {"Enter starts a new pass", ScriptedKeys("1\n0\n0\n\n1\n0\n0\n").Press(kEsc), 2, 0},
      {"a letter starts a new pass", ScriptedKeys("1\n0\n0\nq1\n0\n0\n").Press(kEsc), 2, 0},
      // Both codes of the arrow are consumed: its 72 is not the next entry's first key.
      {"an arrow starts exactly one pass", ScriptedKeys("1\n0\n0\n").PressExtended(72).Type("1\n0\n0\n").Press(kEsc), 2,
       0},
      {"an extended key with code 27 ends", ScriptedKeys("1\n0\n0\n").PressExtended(27).Type("1\n0\n0\n"), 1, 6},
  };
  for (auto c : cases) {
    const Session s = Play(c.keys);
    EXPECT_EQ(s.end.how, How::kEscape) << c.what;
    EXPECT_EQ(s.screen.clearAttributes.size(), c.passes) << c.what;
    EXPECT_EQ(c.keys.KeysLeft(), c.keysLeft) << c.what;
  }
}

TEST(RunProgram, LaterPassesClearInLightGrey) {
  ScriptedKeys keys("1\n0\n0\n 1\n0\n0\n");
  keys.Press(kEsc);
  const Session s = Play(keys);
  EXPECT_EQ(s.screen.clearAttributes, (std::vector<std::uint8_t>{RecordingScreen::kStartAttribute, kGrey}));
  // The second pass starts from its own header.
  EXPECT_EQ(s.screen.Lines().front(), "Second degree complex equations in one variable");
}

TEST(RunProgram, EndOfInput) {
  const struct {
    const char* what;
    const char* typed;
    How how;
  } cases[] = {
      {"at the final prompt", "1\n-3\n2\n", How::kEndOfInput},
      {"before a, after refused attempts", "1\n-3\n2\n\n0\nx\n\n", How::kEndOfInput},
      {"before anything", "", How::kEndOfInput},
      {"after a", "1\n-3\n", How::kWithinEquation},
      {"after a pending entry for c", "1\n-3\n2", How::kEndOfInput},
  };
  for (const auto& c : cases) {
    ScriptedKeys keys(c.typed);
    const Session s = Play(keys);
    EXPECT_EQ(s.end.how, c.how) << c.what;
    EXPECT_EQ(s.messages, "") << c.what;  // the program's entry point words the ending
  }
}

TEST(RunProgram, HangUpEndsWithoutAMessage) {
  for (const char* typed : {"1\n", "1\n-3\n2\n", ""}) {
    ScriptedKeys keys(typed);
    keys.hangsUp = true;
    const Session s = Play(keys);
    EXPECT_EQ(s.end.how, How::kHungUp) << typed;
    EXPECT_EQ(s.messages, "") << typed;
  }
}

// A terminal that hangs up with an entry half typed ends the session there:
// the entry is not taken (no refusal, no solution), whether it would have been
// a or the last coefficient; the same keys from a file that ends take it.
TEST(RunProgram, HangUpTakesNothingHalfTyped) {
  for (const char* typed : {"12", "1\n-3\n2"}) {
    ScriptedKeys keys(typed);
    keys.hangsUp = true;
    const Session hungUp = Play(keys);
    EXPECT_EQ(hungUp.end.how, How::kHungUp) << typed;
    EXPECT_EQ(LineStarting(hungUp.screen, "Delta"), "") << typed;
  }
  {
    ScriptedKeys keys("12");
    keys.hangsUp = true;
    EXPECT_EQ(LineStarting(Play(keys).screen, "  b ?"), "");  // a was not taken, nor refused
  }
  ScriptedKeys ended("1\n-3\n2");
  EXPECT_EQ(LineStarting(Play(ended).screen, "Delta"), "Delta = 1");
}

struct Entry {
  const char* typed;
  bool acceptedForA, acceptedForB;
};

TEST(ReadCoefficient, RefusalsAreAskedAgainWithoutAMessage) {
  const Entry entries[] = {
      {"", false, true},
      {"0", false, true},
      {"-0", false, true},
      {"0,0", false, true},
      {"0+0i", false, true},
      {"x", false, false},
      {"2", true, true},
      {"-0.000000000001", false, true},
      {"0.0000000000011i", true, true},
  };
  for (const auto& e : entries) {
    for (const bool refuseZero : {true, false}) {
      const std::string name = refuseZero ? "a" : "b";
      ScriptedKeys keys;
      keys.Type(std::string(e.typed) + "\n7\n");
      ScriptedConsole scripted(keys);
      const RecordingScreen& screen = scripted.screen;
      const std::optional<Complex> value = ReadValue(scripted.console, name, refuseZero);
      const bool accepted = refuseZero ? e.acceptedForA : e.acceptedForB;
      SCOPED_TRACE(std::string(e.typed) + " for " + name);
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(value->re == 7.0, !accepted);
      std::string first = "  " + name + " ?";
      if (*e.typed) first += std::string(" ") + e.typed;
      std::vector<std::string> expected = {first};
      if (!accepted) expected.push_back("  " + name + " ? 7");
      expected.push_back("");
      EXPECT_EQ(screen.Lines(), expected);
    }
  }
}

TEST(ReadCoefficients, HeadingThenConsecutivePrompts) {
  ScriptedKeys keys("0\n2\n\n\n");
  ScriptedConsole scripted(keys);
  const RecordingScreen& screen = scripted.screen;
  Coefficient a, b, c;
  ASSERT_EQ(ReadCoefficients(scripted.console, a, b, c), CoefficientsRead::kComplete);
  EXPECT_EQ(a.value.re, 2.0);
  EXPECT_EQ(b.value.re, 0.0);
  EXPECT_EQ(c.value.re, 0.0);
  EXPECT_EQ(screen.bytes, "Please, enter the equation coefficients:\r\n  a ? 0\r\n  a ? 2\r\n  b ? \r\n  c ? \r\n");
  // The typed comma stays a comma on the screen.
  ScriptedKeys comma("1,5\n");
  ScriptedConsole commaConsole(comma);
  EXPECT_EQ(ReadValue(commaConsole.console, "a", true)->re, 1.5);
  EXPECT_EQ(commaConsole.screen.bytes, "  a ? 1,5\r\n");
}

TEST(ReadCoefficient, EscClearsTheEntryAndThePromptStays) {
  ScriptedKeys keys("99");
  keys.Press(kEsc).Type("3\n");
  ScriptedConsole scripted(keys);
  EXPECT_EQ(ReadValue(scripted.console, "a", true)->re, 3.0);
  EXPECT_EQ(scripted.screen.Lines().front(), "  a ? 3");
}

}  // namespace
}  // namespace zquad
