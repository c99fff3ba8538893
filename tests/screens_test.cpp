/*
 * Checks the exact bytes that TerminalScreen and StreamScreen send to a descriptor, read back
 * through a pipe. Most screens live in an inner scope, because the destructor sends what is still
 * buffered and adds the ending: a colour reset on a terminal, a line end after an unfinished
 * stream line.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "console/stream_screen.h"
#include "console/terminal_screen.h"

namespace zquad {
namespace {

// What a screen wrote to its file descriptor, read back from a pipe.
class ScreenOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  // Empties the pipe, so a later call returns only newer bytes. The read end is non-blocking:
  // while the write end is open, a blocking read of an empty pipe would hang instead of ending the
  // loop.
  std::string Written() {
    std::string all;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fds_[0], chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<std::size_t>(n));
    return all;
  }
  int fd() const { return fds_[1]; }

 private:
  int fds_[2] = {-1, -1};
};

// The PC palette has blue in bit 0 and red in bit 2, SGR the reverse, so 1 gives 34 and 4 gives
// 31. 0x8C is 0x80 (blink, 5) + 8 (bright, the 90s) + 4 (red), hence 91;5.
TEST(ColourSequence, PcPaletteToSgr) {
  EXPECT_EQ(ColourSequence(7), "\x1b[37;25m");
  EXPECT_EQ(ColourSequence(10), "\x1b[92;25m");
  EXPECT_EQ(ColourSequence(14), "\x1b[93;25m");
  EXPECT_EQ(ColourSequence(1), "\x1b[34;25m");   // PC blue
  EXPECT_EQ(ColourSequence(4), "\x1b[31;25m");   // PC red
  EXPECT_EQ(ColourSequence(0x8C), "\x1b[91;5m");  // light red, blinking
  EXPECT_EQ(ColourSequence(0x70 | 3), "\x1b[36;25m");  // background bits are not the screen's to set
}

TEST_F(ScreenOutputTest, TerminalEchoIsOnlyGlyphs) {
  {
    TerminalScreen screen({fd(), true, true});
    std::string typed = "a ~";
    for (const int b : {1, 11, 14, 27, 127, 128, 155, 255}) typed += static_cast<char>(b);
    screen.Echo(typed);
  }
  const std::string out = Written();
  EXPECT_EQ(out, "a ~☺♂♫←⌂Ç¢\u00a0\x1b[0m");
  // Apart from the final reset, not one control byte reaches the terminal.
  const std::string echo = out.substr(0, out.size() - 4);
  for (const char c : echo) {
    // Where char is signed, the UTF-8 bytes from 128 up would be negative and fail the lower
    // bound.
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 32 && b != 127) << int(b);
  }
}

TEST_F(ScreenOutputTest, TerminalWithoutUtf8ShowsQuestionMarks) {
  { TerminalScreen({fd(), true, false}).Echo("\x01x\xe9"); }
  EXPECT_EQ(Written(), "?x?\x1b[0m");
}

TEST_F(ScreenOutputTest, TerminalClearsOrOnlyEndsTheLine) {
  {
    TerminalScreen screen({fd(), true, true});
    screen.Write("abc");
    screen.Clear();
    screen.SetColour(14);
    screen.Write("x");
    screen.EndLine();
  }
  EXPECT_EQ(Written(), "abc\x1b[H\x1b[2J\x1b[93;25mx\r\n\x1b[0m");
  {
    // With the second flag false, Clear sends no escape sequence, only CR LF when the line holds
    // text.
    TerminalScreen screen({fd(), false, true});
    screen.Clear();  // nothing on the line: nothing to end
    screen.Write("abc");
    screen.Clear();
    screen.Write("d");
  }
  EXPECT_EQ(Written(), "abc\r\nd\x1b[0m");
}

TEST_F(ScreenOutputTest, StreamIsPlainWithLfAndEndsWithALineEnd) {
  {
    StreamScreen screen(fd());
    screen.SetColour(14);
    screen.Write("head");
    screen.EndLine();
    screen.Clear();
    screen.Write("  a ? ");
    screen.Echo("12\x01");
    screen.Write("\b \b");
    screen.Clear();
    screen.Write("prompt ");
  }
  EXPECT_EQ(Written(), "head\n  a ? 12\x01\b \b\nprompt \n");
}

TEST_F(ScreenOutputTest, OutputWaitsForFlush) {
  // Destroyed at the end of the body, before TearDown closes the descriptor its destructor writes
  // to.
  StreamScreen screen(fd());
  screen.Write("held");
  EXPECT_EQ(Written(), "");
  screen.Flush();
  EXPECT_EQ(Written(), "held");
}

}  // namespace
}  // namespace zquad
