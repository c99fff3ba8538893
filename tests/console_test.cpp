#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/typed_entries.h"

#include "scripted_console.h"

namespace zquad {
namespace {

using testing::ScriptedConsole;
using testing::ScriptedKeys;

TEST(Console, FlushesOnlyBeforeWaiting) {
  ScriptedKeys keys("a");
  ScriptedConsole scripted(keys);
  EXPECT_EQ(scripted.console.ReadAnswer(), (Key{'a', false}));
  EXPECT_EQ(scripted.screen.flushes, 0);
  EXPECT_EQ(scripted.console.ReadAnswer(), std::nullopt);
  EXPECT_EQ(scripted.screen.flushes, 1);
}

// An extended key is one key, whatever it is for.
TEST(Console, AnExtendedKeyIsOneKey) {
  ScriptedKeys keys;
  keys.PressExtended(pc::kLeft).Type("x");
  ScriptedConsole scripted(keys);
  EXPECT_EQ(scripted.console.ReadAnswer(), (Key{pc::kLeft, true}));
  EXPECT_EQ(scripted.console.ReadAnswer(), (Key{'x', false}));
}

TEST(Console, NoKeysAfterAFailedWrite) {
  ScriptedKeys keys("abc\n");
  TypedEntries entries(keys);
  testing::FailedScreen screen;
  testing::RecordingMessages messages;
  ConsoleOutput output(screen, messages);
  Console console(entries, output);
  std::string entry;
  EXPECT_FALSE(console.ReadEntry(entry));
  EXPECT_EQ(console.ReadAnswer(), std::nullopt);
  EXPECT_EQ(keys.KeysLeft(), 4u);
  EXPECT_EQ(console.End().how, RunEnd::How::kOutputFailed);
  EXPECT_EQ(console.End().error, 28);
}

TEST(Console, TypedEntriesGetNoWarnings) {
  ScriptedKeys keys("x");
  ScriptedConsole scripted(keys);
  scripted.console.Judged("b", "x", EntryVerdict::kMalformed);
  EXPECT_EQ(scripted.console.ReadAnswer(), (Key{'x', false}));
  EXPECT_EQ(scripted.output.Warnings(), 0);
  EXPECT_EQ(scripted.messages.text, "");
}

// A message ends the screen's line and follows the data lines written so far.
TEST(Console, AMessageComesAfterTheOutputBeforeIt) {
  testing::RecordingScreen screen;
  testing::RecordingMessages messages;
  ConsoleOutput output(screen, messages);
  output.Warn("zquad: one");
  output.WriteError("zquad: two");
  EXPECT_EQ(screen.messageBreaks, 2);
  EXPECT_EQ(messages.text, "zquad: one\nzquad: two\n");
  EXPECT_EQ(output.Warnings(), 1);
}

// Names each call a screen gets, so that a block can be compared with the
// calls it stands for.
class CallLog : public ScreenOutput {
 public:
  void ClearScreen() override { calls.push_back("clear"); }
  void SetTextColour(std::uint8_t colour) override { calls.push_back("colour " + std::to_string(colour)); }
  void WriteText(std::string_view text) override { calls.push_back("write " + std::string(text)); }
  void WriteLine(std::string_view text) override { calls.push_back("line " + std::string(text)); }
  void Echo(std::string_view) override {}
  void MoveBack() override {}
  void EraseLast() override {}
  void EndLine() override { calls.push_back("end"); }
  void Flush() override {}
  void EndLineForMessage() override {}
  std::vector<std::string> calls;
};

// A block is its pieces between line ends and colour changes, each change
// made where it stands: at the start, within a line, right after a line end.
TEST(ScreenOutput, ABlockIsTheCallsItStandsFor) {
  struct Case {
    std::string_view text;
    std::vector<ColourChange> colours;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"one\n\ntwo\n", {}, {"line one", "line ", "line two"}},
      {"title\n", {{0, 14}}, {"colour 14", "line title"}},
      {"form az^2, done\n",
       {{0, 7}, {5, 14}, {9, 7}},
       {"colour 7", "write form ", "colour 14", "write az^2", "colour 7", "line , done"}},
      {"roots\n\nnext\n", {{0, 10}, {6, 7}}, {"colour 10", "line roots", "colour 7", "line ", "line next"}},
      {"a\n", {{0, 7}, {0, 14}, {2, 10}}, {"colour 7", "colour 14", "line a", "colour 10"}},
  };
  for (const Case& c : cases) {
    CallLog screen;
    screen.WriteBlock(c.text, c.colours);
    EXPECT_EQ(screen.calls, c.calls) << c.text;
  }
}

}  // namespace
}  // namespace zquad
