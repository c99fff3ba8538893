#include "console/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "pipe_reader.h"

namespace zquad {
namespace {

using testing::PipeReader;

TerminalScreen::Options Plain(int fd) {
  TerminalScreen::Options options;
  options.fd = fd;
  return options;
}

TEST(ColourSequence, ByBackground) {
  const struct {
    std::uint8_t colour;
    Palette palette;
    const char* sgr;
  } cases[] = {
      {7, Palette::kDark, "\x1b[39;25m"},
      {7, Palette::kLight, "\x1b[39;25m"},
      {10, Palette::kDark, "\x1b[92;25m"},
      {10, Palette::kLight, "\x1b[38;5;28;25m"},
      {14, Palette::kDark, "\x1b[93;25m"},
      {14, Palette::kLight, "\x1b[38;5;130;25m"},
      {1, Palette::kDark, "\x1b[34;25m"},
      {4, Palette::kLight, "\x1b[31;25m"},  // PC blue, PC red
      {0x8C, Palette::kDark, "\x1b[91;5m"},
      {0x70 | 3, Palette::kDark, "\x1b[36;25m"},
      {14, Palette::kNone, ""},
      {7, Palette::kNone, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourSequence(c.colour, c.palette), c.sgr) << int(c.colour) << " " << int(c.palette);
  }
}

TEST(Background, FromTheTerminalsAnswerOrColorFgBg) {
  EXPECT_EQ(LightFromRgb("rgb:ffff/ffff/ffff"), true);
  EXPECT_EQ(LightFromRgb("rgb:0000/0000/0000"), false);
  EXPECT_EQ(LightFromRgb("rgb:e5/e5/e5"), true);
  EXPECT_EQ(LightFromRgb("rgb:1c1c/1c1c/1c1c"), false);
  EXPECT_EQ(LightFromRgb("rgb:f/f/f"), true);
  EXPECT_EQ(LightFromRgb("rgb:ffff/ffff"), std::nullopt);
  EXPECT_EQ(LightFromRgb("#ffffff"), std::nullopt);
  EXPECT_EQ(LightFromColorFgBg("0;15"), true);
  EXPECT_EQ(LightFromColorFgBg("0;default;7"), true);
  EXPECT_EQ(LightFromColorFgBg("15;0"), false);
  EXPECT_EQ(LightFromColorFgBg(""), std::nullopt);
  EXPECT_EQ(LightFromColorFgBg("15;x"), std::nullopt);
}

TEST(TerminalScreen, EchoIsOnlyGlyphs) {
  PipeReader pipe;
  {
    TerminalScreen screen(Plain(pipe.WriteEnd()));
    std::string typed = "a ~";
    for (const int b : {1, 11, 14, 27, 127, 128, 155, 255}) typed += static_cast<char>(b);
    screen.Echo(typed);
  }
  const std::string out = pipe.Written();
  EXPECT_EQ(out, "a ~☺♂♫←⌂Ç¢\u00a0\r\n");
  const std::string echo = out.substr(0, out.size() - 2);
  for (const char c : echo) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 32 && b != 127) << int(b);
  }
}

TEST(TerminalScreen, WithoutUtf8QuestionMarks) {
  PipeReader pipe;
  {
    TerminalScreen::Options options = Plain(pipe.WriteEnd());
    options.utf8 = false;
    TerminalScreen(options).Echo("\x01x\xe9");
  }
  EXPECT_EQ(pipe.Written(), "?x?\r\n");
}

TEST(TerminalScreen, ClearsOrOnlyEndsTheLine) {
  PipeReader pipe;
  {
    TerminalScreen screen(Plain(pipe.WriteEnd()));
    screen.WriteText("abc");
    screen.ClearScreen();
    screen.SetTextColour(14);
    screen.WriteText("x");
    screen.EndLine();
  }
  EXPECT_EQ(pipe.Written(), "abc\x1b[H\x1b[2J\x1b[93;25mx\r\n\x1b[0m");
  {
    TerminalScreen::Options options = Plain(pipe.WriteEnd());
    options.clearErases = false;
    TerminalScreen screen(options);
    screen.ClearScreen();  // nothing on the line: nothing to end
    screen.WriteText("abc");
    screen.ClearScreen();
    screen.WriteText("d");
  }
  // The shell's prompt after zquad starts on a line of its own.
  EXPECT_EQ(pipe.Written(), "abc\r\nd\r\n");
}

TEST(TerminalScreen, NoColourAndNoEscapes) {
  PipeReader pipe;
  {
    TerminalScreen::Options options = Plain(pipe.WriteEnd());
    options.palette = Palette::kNone;
    TerminalScreen screen(options);
    screen.SetTextColour(14);
    screen.WriteText("x");
    screen.ClearScreen();
  }
  EXPECT_EQ(pipe.Written(), "x\x1b[H\x1b[2J");
  {
    TerminalScreen::Options options = Plain(pipe.WriteEnd());
    options.escapes = false;  // TERM=dumb
    TerminalScreen screen(options);
    screen.SetTextColour(14);
    screen.WriteText("ab");
    screen.MoveBack();
    screen.Echo("c");
    screen.ClearScreen();
    screen.ClearScreen();
    screen.WriteText("d");
  }
  EXPECT_EQ(pipe.Written(), "ab\bc\r\nd\r\n");
}

}  // namespace
}  // namespace zquad
