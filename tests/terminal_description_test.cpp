// The sequences written by terminal type, as the system's terminfo database
// describes each (compared with infocmp): colours only where the description
// has them, 256 only where colors is 256, bright as bold among eight, and no
// escape at all where there are no cursor moves.
#include "console/terminal/terminfo.h"

#include <gtest/gtest.h>

#include <string>

#include "console/terminal/terminal_screen.h"
#include "pipe_reader.h"

namespace zquad {
namespace {

using testing::PipeReader;
using Kind = TerminalDescription::Kind;

// Yellow text, grey text, two characters back over an echo, a cleared
// screen and the end, on a black background.
std::string Written(const TerminalDescription& description) {
  PipeReader pipe;
  {
    TerminalScreen::Options options;
    options.fd = pipe.WriteEnd();
    options.escapes = description.kind == Kind::kUnknown ? EcmaEscapes() : description.escapes;
    options.palette =
        options.escapes ? ChoosePalette(options.escapes->Colours(), options.escapes->Bold(), Rgb{}) : Palette{};
    TerminalScreen screen(options);
    screen.SetTextColour(14);
    screen.WriteText("Y");
    screen.SetTextColour(7);
    screen.WriteText("abc");
    screen.MoveBack();
    screen.MoveBack();
    screen.Echo("z");
    screen.ClearScreen();
    screen.WriteText("d");
  }
  return pipe.Written();
}

TEST(TerminalDescription, SequencesByTerminalType) {
  const struct {
    const char* type;
    Kind kind;
    const char* written;
  } cases[] = {
      {"xterm", Kind::kDescribed, "\x1b(B\x1b[m\x1b[33m\x1b[1mY\x1b(B\x1b[mabc\x1b[2Dz\x1b[H\x1b[2Jd\x1b(B\x1b[m\r\n"},
      {"xterm-256color", Kind::kDescribed,
       "\x1b(B\x1b[m\x1b[93mY\x1b(B\x1b[mabc\x1b[2Dz\x1b[H\x1b[2Jd\x1b(B\x1b[m\r\n"},
      {"vt100", Kind::kDescribed, "Yabc\x1b[2Dz\x1b[H\x1b[Jd\r\n"},
      {"linux", Kind::kDescribed,
       "\x1b[m\x0f\x1b[33m\x1b[1mY\x1b[m\x0f"
       "abc\x1b[2Dz\x1b[H\x1b[Jd\x1b[m\x0f\r\n"},
      {"screen", Kind::kDescribed,
       "\x1b[m\x0f\x1b[33m\x1b[1mY\x1b[m\x0f"
       "abc\x1b[2Dz\x1b[H\x1b[Jd\x1b[m\x0f\r\n"},
      {"rxvt-unicode", Kind::kDescribed,
       "\x1b[m\x1b(B\x1b[38;5;11mY\x1b[m\x1b(Babc\x1b[2Dz\x1b[H\x1b[2Jd\x1b[m\x1b(B\r\n"},
      {"dumb", Kind::kNoCursorMoves, "Yabc\b\bzc\r\nd\r\n"},
      {"zquad-no-such-terminal", Kind::kUnknown, "\x1b[93;25mY\x1b[39;25mabc\x1b[2Dz\x1b[H\x1b[2Jd\x1b[0m\r\n"},
      {"", Kind::kUnknown, "\x1b[93;25mY\x1b[39;25mabc\x1b[2Dz\x1b[H\x1b[2Jd\x1b[0m\r\n"},
  };
  PipeReader pipe;
  // A build without a terminfo library knows no terminal type: every one
  // gets the ECMA-48 sequences.
  const bool database = DescribeTerminal("xterm", pipe.WriteEnd()).kind != Kind::kUnknown;
  for (const auto& c : cases) {
    const TerminalDescription description = DescribeTerminal(c.type, pipe.WriteEnd());
    if (!database) {
      EXPECT_EQ(description.kind, Kind::kUnknown) << c.type;
      continue;
    }
    EXPECT_EQ(description.kind, c.kind) << c.type;
    EXPECT_EQ(Written(description), c.written) << c.type;
  }
}

}  // namespace
}  // namespace zquad
