// The dialogue replayed from a file or a pipe: each line is an entry or an
// answer, edited as its keys would be at a terminal.
#include "console/stream/replayed_entries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "numtext/entry.h"
#include "pipe_reader.h"
#include "scripted_console.h"

namespace zquad {
namespace {

using testing::PipedInput;
using testing::ReadLineOrNothing;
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

std::vector<std::string> EntriesOf(Console& console) {
  std::vector<std::string> entries;
  while (const auto entry = ReadLineOrNothing(console)) entries.push_back(*entry);
  return entries;
}

// The entry and the line left on the screen are those of the line's keys
// typed one by one, for lines the editor only stores and for lines it acts on.
TEST(ReplayedEntries, ALineIsEditedAsItsKeysWouldBe) {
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
      std::string(255, '8') + "\b7",
  };
  for (const std::string& line : cases) {
    PipedInput pipe(line + "\r\n" + line + "\n");
    ReplayedEntries replayed(pipe.ReadEnd());
    ScriptedConsole fromFile(replayed);
    ScriptedKeys oneByOne = KeysOf(line + "\r" + line + "\r");
    ScriptedConsole byKeys(oneByOne);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(ReadLineOrNothing(fromFile.console), ReadLineOrNothing(byKeys.console)) << line;
    }
    EXPECT_EQ(fromFile.screen.Lines(), byKeys.screen.Lines()) << line;
    EXPECT_EQ(ReadLineOrNothing(fromFile.console), std::nullopt);
  }
}

// LF, CR and CR LF each end one line, and a last line without one counts.
TEST(ReplayedEntries, EachLineEndEndsOneEntry) {
  PipedInput pipe("ab\r\rc\r\n\n" + std::string(300, '7') + "\nlast");
  ReplayedEntries replayed(pipe.ReadEnd());
  ScriptedConsole scripted(replayed);
  EXPECT_EQ(EntriesOf(scripted.console), (std::vector<std::string>{"ab", "", "c", "", std::string(254, '7'), "last"}));
  EXPECT_EQ(replayed.End().how, RunEnd::How::kEndOfInput);
}

// ESC as the answer's first byte ends at once; any other line answers whole.
TEST(ReplayedEntries, AWholeLineAnswers) {
  PipedInput pipe(
      "\nxyz\n\x1b"
      "abc\n");
  ReplayedEntries replayed(pipe.ReadEnd());
  ScriptedConsole scripted(replayed);
  Console& console = scripted.console;
  EXPECT_EQ(console.ReadAnswer(), (Key{13, false}));
  EXPECT_EQ(console.ReadAnswer(), (Key{'x', false}));
  EXPECT_EQ(console.ReadAnswer(), (Key{27, false}));
  EXPECT_EQ(scripted.messages.text, "zquad: line 2: expected an empty line between equations\n");
  EXPECT_EQ(ReadLineOrNothing(console), "abc");  // nothing after the ESC was read
}

// What was written is out before each wait for more input, and only then.
TEST(ReplayedEntries, FlushesBeforeEveryWait) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "1\n2", 3), 3);
  ReplayedEntries replayed(fds[0]);
  ScriptedConsole scripted(replayed);
  EXPECT_EQ(ReadLineOrNothing(scripted.console), "1");
  EXPECT_EQ(scripted.screen.flushes, 1);  // before the first read
  ASSERT_EQ(::write(fds[1], "3\r\n4\n", 5), 5);
  ::close(fds[1]);
  EXPECT_EQ(ReadLineOrNothing(scripted.console), "23");  // a line that arrives in parts
  EXPECT_EQ(scripted.screen.flushes, 2);
  EXPECT_EQ(ReadLineOrNothing(scripted.console), "4");
  EXPECT_EQ(ReadLineOrNothing(scripted.console), std::nullopt);
  ::close(fds[0]);
}

TEST(ReplayedEntries, NothingIsReadAfterAFailedWrite) {
  PipedInput pipe("1\n2\n");
  ReplayedEntries replayed(pipe.ReadEnd());
  testing::FailedScreen screen;
  testing::RecordingMessages messages;
  ConsoleOutput output(screen, messages);
  Console console(replayed, output);
  EXPECT_EQ(ReadLineOrNothing(console), std::nullopt);
  EXPECT_EQ(console.ReadAnswer(), std::nullopt);
  EXPECT_EQ(console.End().how, RunEnd::How::kOutputFailed);
  EXPECT_EQ(console.End().error, 28);
}

TEST(ReplayedEntries, NonBlockingInputIsWaitedFor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  ReplayedEntries replayed(fds[0]);
  if (::fork() == 0) {
    ::close(fds[0]);
    for (const char c : std::string("12\n3")) {
      ::usleep(20000);
      [[maybe_unused]] const ssize_t n = ::write(fds[1], &c, 1);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  ScriptedConsole scripted(replayed);
  EXPECT_EQ(EntriesOf(scripted.console), (std::vector<std::string>{"12", "3"}));
  EXPECT_EQ(replayed.End().how, RunEnd::How::kEndOfInput);
  ::close(fds[0]);
}

TEST(ReplayedEntries, AReadThatFailsIsKept) {
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  ReplayedEntries replayed(directory);
  ScriptedConsole scripted(replayed);
  EXPECT_EQ(ReadLineOrNothing(scripted.console), std::nullopt);
  EXPECT_EQ(replayed.End().how, RunEnd::How::kInputFailed);
  EXPECT_EQ(replayed.End().error, EISDIR);
  ::close(directory);
}

}  // namespace
}  // namespace zquad
