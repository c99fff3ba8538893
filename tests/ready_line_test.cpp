// Keys from a file or a pipe a line at a time: the line editor takes a whole
// ready line at once, which must read exactly as its keys one by one.
#include <gtest/gtest.h>

#include <string>

#include "console/line_editor.h"
#include "console/stream/stream_keys.h"
#include "numtext/entry.h"
#include "pipe_reader.h"
#include "scripted_console.h"

namespace zquad {
namespace {

using testing::ScriptedConsole;
using testing::ScriptedKeys;

// The keys of a line of a file, one by one: NUL is the extended key 0, 3.
ScriptedKeys KeysOf(std::string_view line) {
  ScriptedKeys keys;
  for (const char c : line) {
    if (c == '\0')
      keys.PressExtended(3);
    else
      keys.Press(static_cast<std::uint8_t>(c));
  }
  return keys;
}

// The entries, the echo and the lines recorded are those of the keys one by
// one, for lines the editor only stores and for lines it acts on.
TEST(ReadyLine, AWholeLineFromAFileIsTheSameAsItsKeys) {
  const std::string cases[] = {
      "3-2i",
      "",
      std::string(300, '9'),
      "1\b2",
      "\x1b"
      "12",
      "\xe9\t1\x7f",
      "4\x13",
      "a" + std::string(1, '\0') + "b",
      "\x19x",
      "1\x1a",
      std::string(254, '8'),
      std::string(255, '8'),
  };
  for (const std::string& line : cases) {
    testing::PipedInput pipe(line + "\r\n" + line + "\n");
    StreamKeys fileKeys(pipe.ReadEnd());
    ScriptedConsole fromFile(fileKeys);
    ScriptedKeys oneByOne = KeysOf(line + "\r" + line + "\r");
    ScriptedConsole byKeys(oneByOne);
    for (long number : {1, 2}) {
      EXPECT_EQ(testing::ReadLineOrNothing(fromFile.console), testing::ReadLineOrNothing(byKeys.console)) << line;
      EXPECT_EQ(fileKeys.LastLine()->number, number);
      EXPECT_EQ(fileKeys.LastLine()->bytes, line.substr(0, kLongestEntry + 1));
    }
    EXPECT_EQ(fromFile.screen.bytes, byKeys.screen.bytes) << line;
    EXPECT_EQ(fileKeys.NextKey(), std::nullopt);
  }
}

// A line is shown whole only where ReadKey would give its keys at once.
TEST(ReadyLine, NoneAfterAFailedWriteOrWithAnExtendedCodePending) {
  testing::PipedInput pipe(
      std::string("1\n2\n\0"
                  "3\n",
                  7));
  StreamKeys keys(pipe.ReadEnd());
  testing::RecordingMessages messages;
  testing::RecordingScreen screen;
  Console console(keys, screen, messages);
  EXPECT_EQ(console.ReadKey(), '1');
  EXPECT_EQ(console.ReadKey(), 13);
  EXPECT_EQ(console.ReadyLine(), "2");

  testing::FailedScreen failed;
  Console afterFailure(keys, failed, messages);
  EXPECT_EQ(afterFailure.ReadyLine(), std::nullopt);
  EXPECT_EQ(testing::ReadLineOrNothing(afterFailure), std::nullopt);
  EXPECT_EQ(console.ReadKey(), '2');  // nothing was taken
  EXPECT_EQ(console.ReadKey(), 13);

  EXPECT_EQ(console.ReadKey(), 0);  // NUL, the extended key 0, 3
  EXPECT_EQ(console.ReadyLine(), std::nullopt);
  EXPECT_EQ(console.ReadKey(), 3);
  EXPECT_EQ(console.ReadyLine(), "3");
}

}  // namespace
}  // namespace zquad
