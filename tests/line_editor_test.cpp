#include <gtest/gtest.h>

#include <string>

#include "console/line_editor.h"
#include "scripted_console.h"

namespace zquad {
namespace {

using testing::ReadLineOrNothing;
using testing::RecordingScreen;
using testing::ScriptedConsole;
using testing::ScriptedKeys;

constexpr std::uint8_t kBackspace = 8, kCtrlS = 19, kCtrlY = 25, kCtrlZ = 26, kEsc = 27;
constexpr std::uint8_t kHome = 71, kLeft = 75, kRight = 77, kEnd = 79, kUp = 72, kSlash = 53;

struct Edited {
  std::optional<std::string> line;
  std::string echo;
  std::string visible;
};

Edited Edit(ScriptedKeys& keys) {
  ScriptedConsole scripted(keys);
  Edited edited;
  edited.line = ReadLineOrNothing(scripted.console);
  edited.echo = scripted.screen.bytes;
  edited.visible = scripted.screen.Lines().front();
  return edited;
}

TEST(ReadLine, EnterEndsTheLineWhereverThePointStands) {
  ScriptedKeys keys;
  keys.Type("3-2i").PressExtended(kHome).Type("\n").Type("next");
  const Edited e = Edit(keys);
  EXPECT_EQ(e.line, "3-2i");
  EXPECT_EQ(e.echo, "3-2i\b\b\b\b\r\n");
  EXPECT_EQ(keys.KeysLeft(), 4u);  // nothing after Enter is read
}

TEST(ReadLine, BackspaceAndCtrlSEraseOnlyAtTheEnd) {
  ScriptedKeys atEnd;
  atEnd.Type("12").Press(kBackspace).Type("\n");
  const Edited e = Edit(atEnd);
  EXPECT_EQ(e.line, "1");
  EXPECT_EQ(e.echo, "12\b \b\r\n");
  EXPECT_EQ(e.visible, "1");

  ScriptedKeys inside;
  inside.Type("12").PressExtended(kLeft).Press(kBackspace).Press(kCtrlS).Type("\n");
  EXPECT_EQ(Edit(inside).line, "12");

  ScriptedKeys ctrlS;
  ctrlS.Type("45").Press(kCtrlS).Press(kCtrlS).Press(kCtrlS).Type("\n");
  const Edited s = Edit(ctrlS);
  EXPECT_EQ(s.line, "");
  EXPECT_EQ(s.echo, "45\b \b\b \b\r\n");
}

TEST(ReadLine, CursorKeysMoveAndTypingReplaces) {
  const struct {
    const char* what;
    ScriptedKeys keys;
    const char* line;
  } cases[] = {
      {"Home then a key", ScriptedKeys("abc").PressExtended(kHome).Type("x\n"), "xbc"},
      {"Left twice", ScriptedKeys("abc").PressExtended(kLeft).PressExtended(kLeft).Type("y\n"), "ayc"},
      {"Home, End, append", ScriptedKeys("abc").PressExtended(kHome).PressExtended(kEnd).Type("d\n"), "abcd"},
      {"Home, Right", ScriptedKeys("abc").PressExtended(kHome).PressExtended(kRight).Type("z\n"), "azc"},
      {"Left at the start", ScriptedKeys("a").PressExtended(kLeft).PressExtended(kLeft).Type("b\n"), "b"},
      {"Right at the end", ScriptedKeys("a").PressExtended(kRight).Type("b\n"), "ab"},
      {"keypad slash", ScriptedKeys("1").PressExtended(kSlash).Type("2\n"), "1/2"},
      {"other extended keys", ScriptedKeys("1").PressExtended(kUp).PressExtended(3).Type("2\n"), "12"},
      {"Ctrl+Z", ScriptedKeys("1").Press(kCtrlZ).Type("2\n"), "12"},
      {"control codes are stored", ScriptedKeys("\t").Press(1).Type("\n"), "\t\x01"},
  };
  for (auto c : cases) EXPECT_EQ(Edit(c.keys).line, c.line) << c.what;
}

TEST(ReadLine, EchoFollowsTheInsertionPoint) {
  ScriptedKeys keys;
  keys.Type("ab").PressExtended(kHome).PressExtended(kRight).Type("X\n");
  const Edited e = Edit(keys);
  EXPECT_EQ(e.echo, "ab\b\baX\r\n");
  EXPECT_EQ(e.visible, "aX");
}

TEST(ReadLine, EscAndCtrlYClearTheWholeEntry) {
  for (const std::uint8_t clear : {kEsc, kCtrlY}) {
    ScriptedKeys keys;
    keys.Type("abc").PressExtended(kLeft).PressExtended(kLeft).Press(clear).Type("5\n");
    const Edited e = Edit(keys);
    EXPECT_EQ(e.line, "5");
    // back to the end first, writing the bytes passed, then erased one by one
    EXPECT_EQ(e.echo, "abc\b\bbc\b \b\b \b\b \b5\r\n");
    EXPECT_EQ(e.visible, "5");
  }
}

TEST(ReadLine, EntryStopsGrowingAt254Bytes) {
  ScriptedKeys keys;
  keys.Type(std::string(300, '7')).Type("\n");
  const Edited e = Edit(keys);
  EXPECT_EQ(e.line, std::string(254, '7'));
  EXPECT_EQ(e.echo, std::string(254, '7') + "\r\n");

  // At the limit a byte inside the text can still be replaced.
  ScriptedKeys replace;
  replace.Type(std::string(254, '7')).PressExtended(kLeft).Type("89\n");
  EXPECT_EQ(Edit(replace).line, std::string(253, '7') + "8");
}

TEST(ReadLine, EndOfInputEntersAPendingEntry) {
  ScriptedKeys pending("12");
  const Edited e = Edit(pending);
  EXPECT_EQ(e.line, "12");
  EXPECT_EQ(e.echo, "12\r\n");

  ScriptedKeys empty("1");
  empty.Press(kBackspace);
  EXPECT_EQ(Edit(empty).line, std::nullopt);
}

}  // namespace
}  // namespace zquad
