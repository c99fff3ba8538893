#include "console/console.h"

#include <gtest/gtest.h>

#include "scripted_console.h"

namespace zquad {
namespace {

using testing::ScriptedConsole;
using testing::ScriptedKeys;

constexpr std::uint8_t kLeft = 75;

TEST(Console, FlushesOnlyBeforeWaiting) {
  ScriptedKeys keys("a");
  ScriptedConsole scripted(keys);
  EXPECT_EQ(scripted.console.ReadKey(), 'a');
  EXPECT_EQ(scripted.screen.flushes, 0);
  EXPECT_EQ(scripted.console.ReadKey(), std::nullopt);
  EXPECT_EQ(scripted.screen.flushes, 1);
}

TEST(Console, ExtendedKeyIsZeroThenItsCode) {
  ScriptedKeys keys;
  keys.PressExtended(kLeft).Type("x");
  ScriptedConsole scripted(keys);
  Console& console = scripted.console;
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), kLeft);
  EXPECT_EQ(console.ReadKey(), 'x');
}

// A screen whose writes have failed: the dialogue gets no more keys.
class FailedScreen : public testing::RecordingScreen {
 public:
  std::optional<int> Failure() const override { return 28; }  // ENOSPC
};

TEST(Console, NoKeysAfterAFailedWrite) {
  ScriptedKeys keys("abc");
  FailedScreen screen;
  testing::RecordingMessages messages;
  Console console(keys, screen, messages);
  EXPECT_EQ(console.ReadKey(), std::nullopt);
  EXPECT_EQ(console.ReadAnswerKey(), std::nullopt);
  EXPECT_EQ(keys.KeysLeft(), 3u);
  EXPECT_EQ(console.End().kind, ConsoleEnd::Kind::kOutputFailed);
  EXPECT_EQ(console.End().error, 28);
}

TEST(Console, KeysWithoutLinesGetNoWarnings) {
  ScriptedKeys keys("x");
  ScriptedConsole scripted(keys);
  scripted.console.ReportEntry("b", "x", EntryVerdict::kMalformed);
  EXPECT_EQ(scripted.console.ReadAnswerKey(), 'x');
  EXPECT_EQ(scripted.console.Warnings(), 0);
  EXPECT_EQ(scripted.messages.text, "");
}

}  // namespace
}  // namespace zquad
