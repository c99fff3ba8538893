#include "console/stream/stream_keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pipe_reader.h"

namespace zquad {
namespace {

using testing::PipedInput;

std::vector<int> Codes(StreamKeys& keys) {
  std::vector<int> codes;
  while (const auto key = keys.NextKey()) {
    if (key->extended) codes.push_back(0);
    codes.push_back(key->code);
  }
  return codes;
}

TEST(StreamKeys, EveryByteIsAKeyAndEachLineEndIsEnter) {
  PipedInput pipe(std::string("1\r\n2\r3\n\n\x1b[D\0\xe9", 13));
  StreamKeys keys(pipe.ReadEnd());
  EXPECT_EQ(Codes(keys), (std::vector<int>{'1', 13, '2', 13, '3', 13, 13, 27, '[', 'D', 0, 3, 0xe9}));
  EXPECT_EQ(keys.End().kind, InputEnd::Kind::kEnded);
}

TEST(StreamKeys, ReadyOnlyForAWholeKey) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "\r\n", 2), 2);
  StreamKeys keys(fds[0]);
  EXPECT_EQ(keys.NextKey()->code, 13);
  EXPECT_FALSE(keys.KeyReady());  // the LF of CR LF is no key of its own
  ASSERT_EQ(::write(fds[1], "\nx", 2), 2);
  ::close(fds[1]);
  EXPECT_EQ(keys.NextKey()->code, 13);
  EXPECT_TRUE(keys.KeyReady());
  EXPECT_EQ(keys.NextKey()->code, 'x');
  EXPECT_EQ(keys.NextKey(), std::nullopt);
  ::close(fds[0]);
}

// LF, CR and CR LF each end one line; a line's bytes are kept up to one byte
// more than an entry holds.
TEST(StreamKeys, LinesAreCountedAndKept) {
  const std::string longLine(300, '7');
  PipedInput pipe("ab\r\rc\r\n\n" + longLine + "\nlast");
  StreamKeys keys(pipe.ReadEnd());
  std::vector<std::pair<long, std::string>> lines;
  while (const auto key = keys.NextKey()) {
    if (key->code == 13 && !key->extended) lines.emplace_back(keys.LastLine()->number, keys.LastLine()->bytes);
  }
  lines.emplace_back(keys.LastLine()->number, keys.LastLine()->bytes);  // the last, without a line end
  const std::vector<std::pair<long, std::string>> expected = {
      {1, "ab"}, {2, ""}, {3, "c"}, {4, ""}, {5, longLine.substr(0, 255)}, {6, "last"}};
  EXPECT_EQ(lines, expected);
}

// The whole line answers the final prompt: its first byte decides.
TEST(StreamKeys, AWholeLineAnswers) {
  PipedInput pipe(
      "\nxyz\n\x1b"
      "after\n");
  StreamKeys keys(pipe.ReadEnd());
  EXPECT_EQ(keys.NextAnswer(), (Key{13, false}));
  EXPECT_EQ(keys.LastLine()->bytes, "");
  EXPECT_EQ(keys.NextAnswer(), (Key{'x', false}));
  EXPECT_EQ(keys.LastLine()->number, 2);
  EXPECT_EQ(keys.LastLine()->bytes, "xyz");
  EXPECT_EQ(keys.NextAnswer(), (Key{27, false}));
  EXPECT_EQ(keys.NextKey(), (Key{'a', false}));  // nothing after the ESC was read
}

// A line is shown whole only when it is read up to its line end and holds
// printable ASCII only; taking it counts and keeps it as its keys would. Nothing is read
// for it: what is at hand is what earlier keys brought in.
TEST(StreamKeys, ALineAtHandIsTakenAsItsKeysWouldBe) {
  PipedInput pipe(std::string("ab\r\n\nc\0d\n", 9) + std::string(300, '7') + "\nlast");
  StreamKeys keys(pipe.ReadEnd());
  EXPECT_EQ(keys.ReadyLine(), std::nullopt);  // nothing read yet
  EXPECT_EQ(keys.NextKey(), (Key{'a', false}));
  EXPECT_EQ(keys.ReadyLine(), "b");  // the rest of a line begun key by key
  keys.TakeReadyLine();
  EXPECT_EQ(keys.LastLine()->number, 1);
  EXPECT_EQ(keys.LastLine()->bytes, "ab");
  EXPECT_EQ(keys.ReadyLine(), "");  // the LF of CR LF is passed over
  keys.TakeReadyLine();
  EXPECT_EQ(keys.LastLine()->number, 2);
  EXPECT_EQ(keys.LastLine()->bytes, "");
  EXPECT_EQ(keys.ReadyLine(), std::nullopt);  // a NUL is an extended key
  for (const Key key : {Key{'c', false}, Key{3, true}, Key{'d', false}, Key{13, false}}) {
    EXPECT_EQ(keys.NextKey(), key);
  }
  EXPECT_EQ(keys.ReadyLine(), std::string(300, '7'));
  keys.TakeReadyLine();
  EXPECT_EQ(keys.LastLine()->number, 4);
  EXPECT_EQ(keys.LastLine()->bytes, std::string(255, '7'));  // as far as an entry can reach, and one more
  EXPECT_EQ(keys.ReadyLine(), std::nullopt);                 // no line end: the line may go on
  EXPECT_EQ(keys.NextKey(), (Key{'l', false}));
}

// Only lines of printable ASCII are shown whole: a control byte may edit the
// entry and a byte from 128 up needs a glyph, so such a line comes key by key.
TEST(StreamKeys, ALineWithOtherBytesIsNotShownWhole) {
  for (const char other : {'\t', '\b', '\x1b', '\x7f', '\xe9'}) {
    PipedInput pipe(std::string("a\nx") + other + "y\n");
    StreamKeys keys(pipe.ReadEnd());
    EXPECT_EQ(keys.NextKey(), (Key{'a', false}));
    EXPECT_EQ(keys.ReadyLine(), "");
    keys.TakeReadyLine();
    EXPECT_EQ(keys.ReadyLine(), std::nullopt) << int{other};
    for (const char c : {'x', other, 'y'}) EXPECT_EQ(keys.NextKey(), (Key{static_cast<std::uint8_t>(c), false}));
    EXPECT_EQ(keys.NextKey(), (Key{13, false}));
  }
}

// A line that arrives in parts is shown once its end has come.
TEST(StreamKeys, ALineArrivingInPartsIsShownOnceItsEndIsRead) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "12", 2), 2);
  StreamKeys keys(fds[0]);
  EXPECT_EQ(keys.NextKey(), (Key{'1', false}));
  EXPECT_EQ(keys.ReadyLine(), std::nullopt);
  ASSERT_EQ(::write(fds[1], "3\r\n4\n", 5), 5);
  ::close(fds[1]);
  EXPECT_EQ(keys.NextKey(), (Key{'2', false}));
  EXPECT_EQ(keys.NextKey(), (Key{'3', false}));
  EXPECT_EQ(keys.ReadyLine(), "");
  keys.TakeReadyLine();
  EXPECT_EQ(keys.LastLine()->bytes, "123");
  EXPECT_EQ(keys.ReadyLine(), "4");
  keys.TakeReadyLine();
  EXPECT_EQ(keys.LastLine()->number, 2);
  EXPECT_EQ(keys.NextKey(), std::nullopt);
  ::close(fds[0]);
}

// A line taken whole is named by its bytes after the buffer it was read
// into has been read over.
TEST(StreamKeys, ALineTakenWholeOutlivesTheNextRead) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "a\n12\n", 5), 5);
  StreamKeys keys(fds[0]);
  EXPECT_EQ(keys.NextKey(), (Key{'a', false}));
  EXPECT_EQ(keys.NextKey(), (Key{13, false}));
  EXPECT_EQ(keys.ReadyLine(), "12");
  keys.TakeReadyLine();
  // Read into the buffer over where "12" stood.
  ASSERT_EQ(::write(fds[1], "3456", 4), 4);
  ::close(fds[1]);
  EXPECT_EQ(keys.NextKey(), (Key{'3', false}));
  EXPECT_EQ(keys.LastLine()->number, 2);
  EXPECT_EQ(keys.LastLine()->bytes, "12");
  EXPECT_EQ(Codes(keys), (std::vector<int>{'4', '5', '6'}));
  EXPECT_EQ(keys.LastLine()->number, 3);
  EXPECT_EQ(keys.LastLine()->bytes, "3456");
  ::close(fds[0]);
}

TEST(StreamKeys, NonBlockingInputIsWaitedFor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  StreamKeys keys(fds[0]);
  if (::fork() == 0) {
    ::close(fds[0]);
    for (const char c : std::string("12\n")) {
      ::usleep(20000);
      [[maybe_unused]] const ssize_t n = ::write(fds[1], &c, 1);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  EXPECT_EQ(Codes(keys), (std::vector<int>{'1', '2', 13}));
  EXPECT_EQ(keys.End().kind, InputEnd::Kind::kEnded);
  ::close(fds[0]);
}

TEST(StreamKeys, AReadThatFailsIsKept) {
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  StreamKeys keys(directory);
  EXPECT_EQ(keys.NextKey(), std::nullopt);
  EXPECT_EQ(keys.End().kind, InputEnd::Kind::kFailed);
  EXPECT_EQ(keys.End().error, EISDIR);
  ::close(directory);
}

}  // namespace
}  // namespace zquad
