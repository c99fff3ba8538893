#include "console/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pipe_reader.h"

namespace zquad {
namespace {

using testing::PipeReader;

// Everything but the descriptor stays at its default, and the tests rely on those defaults: UTF-8
// glyphs, clearing that erases, colours on and escape sequences present. Each variation below
// switches off one of them.
TerminalScreen::Options Plain(int fd) {
  TerminalScreen::Options options;
  options.fd = fd;
  return options;
}

// Takes 0xRRGGBB and scales each byte to 0..1, so 0x808080 gives 128/255 three times. Red is not
// masked, so rgb must fit in 24 bits.
Rgb Hex(unsigned rgb) { return {(rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

// Contrast in hundredths, as WCAG tables give it.
long Hundredths(double ratio) { return std::lround(ratio * 100); }

// The dialogue's yellow and green by the background the terminal reports,
// on a terminal of 256 colours: the brightest shade of each hue that keeps
// 4.5:1, else black or white. The contrast is of xterm's values of the
// palette.
TEST(ChoosePalette, ByTheReportedBackground) {
  // Shade 130 has 4.71:1 on white but only about 4.36:1 on Solarized light, so the darker 94 is
  // expected there. On mid grey both hues give way to black, index 16.
  const struct {
    const char* name;
    unsigned background;
    int yellow, green;
    long yellowContrast, greenContrast;
  } cases[] = {
      {"white", 0xffffff, 130, 28, 471, 470},
      {"Solarized light", 0xfdf6e3, 94, 22, 531, 738},
      {"light grey #eeeeee", 0xeeeeee, 94, 22, 494, 686},
      {"mid grey #808080", 0x808080, 16, 16, 532, 532},
      {"black", 0x000000, 11, 10, 1956, 1530},
      {"Solarized dark", 0x002b36, 11, 10, 1398, 1094},
  };
  for (const auto& c : cases) {
    const Palette palette = ChoosePalette(256, true, Hex(c.background));
    EXPECT_TRUE(palette.enabled);
    EXPECT_EQ(palette.yellow, (Ink{c.yellow, false})) << c.name;
    EXPECT_EQ(palette.green, (Ink{c.green, false})) << c.name;
    // Measured on the expected index, not on the palette's choice, so the table's contrasts are
    // checked even when the choice is wrong.
    EXPECT_EQ(Hundredths(ContrastRatio(PaletteRgb(c.yellow), Hex(c.background))), c.yellowContrast) << c.name;
    EXPECT_EQ(Hundredths(ContrastRatio(PaletteRgb(c.green), Hex(c.background))), c.greenContrast) << c.name;
  }
}

// The five backgrounds a user may well have: no colour of the 256 keeps
// 4.5:1 on every one of them (the one dark enough for mid grey is too dark
// for Solarized dark), so with none known the terminal's own foreground it is.
constexpr unsigned kFiveBackgrounds[] = {0xffffff, 0x000000, 0x808080, 0xfdf6e3, 0x002b36};

TEST(ChoosePalette, NoColourIsReadableOnEveryBackground) {
  for (int index = 0; index < 256; ++index) {
    double worst = 21;
    for (const unsigned background : kFiveBackgrounds) {
      worst = std::min(worst, ContrastRatio(PaletteRgb(index), Hex(background)));
    }
    EXPECT_LT(worst, 4.5) << index;
  }
}

// The colours by what the terminal tells: its answer to OSC 11 first, then
// COLORFGBG, on a palette of the size its type has (xterm-256color 256,
// rxvt-unicode 88, taken as 16, xterm 8 with bold). Where a shade is chosen,
// it keeps 4.5:1 on the background told; where nothing usable is told (urxvt's
// "default;default", tmux and screen unasked), the terminal's own foreground
// in bold.
TEST(ChooseTerminalPalette, ByAnswerColorFgBgAndType) {
  const Ink own{-1, true};
  const struct {
    const char* answer;  // nullptr: none
    const char* colorFgBg;
    int colours;
    Ink yellow, green;
    unsigned told;  // the background the shades are readable on
  } cases[] = {
      {"rgb:ffff/ffff/ffff", "", 256, {130, false}, {28, false}, 0xffffff},
      {"rgb:0000/0000/0000", "", 256, {11, false}, {10, false}, 0x000000},
      {"rgb:8080/8080/8080", "", 256, {16, false}, {16, false}, 0x808080},
      {"rgb:fdfd/f6f6/e3e3", "", 256, {94, false}, {22, false}, 0xfdf6e3},
      {"rgb:0000/2b2b/3636", "15;0", 256, {11, false}, {10, false}, 0x002b36},
      {"rgb:0000/2b2b/3636", "0;15", 256, {11, false}, {10, false}, 0x002b36},  // the answer wins
      {nullptr, "0;15", 256, {130, false}, {28, false}, 0xffffff},
      {nullptr, "0;default;15", 256, {130, false}, {28, false}, 0xffffff},
      {nullptr, "15;0", 256, {11, false}, {10, false}, 0x000000},
      {nullptr, "15;0", 16, {11, false}, {10, false}, 0x000000},
      {nullptr, "15;0", 8, {3, true}, {2, true}, 0x000000},
      {nullptr, "default;default", 256, own, own, 0},
      {nullptr, "default;default", 16, own, own, 0},
      {nullptr, "", 256, own, own, 0},
      {"rgb:zz/0/0", "", 256, own, own, 0},  // an answer that says nothing usable
      {nullptr, "", 8, own, own, 0},
  };
  for (const auto& c : cases) {
    const std::optional<Rgb> answered = c.answer ? RgbFromAnswer(c.answer) : std::nullopt;
    const Palette palette = ChooseTerminalPalette(c.colours, true, answered, c.colorFgBg);
    const std::string name =
        std::string(c.answer ? c.answer : "no answer") + ", " + c.colorFgBg + ", " + std::to_string(c.colours);
    EXPECT_EQ(palette.yellow, c.yellow) << name;
    EXPECT_EQ(palette.green, c.green) << name;
    for (const Ink ink : {palette.yellow, palette.green}) {
      if (ink.index >= 16 || (c.colours >= 16 && ink.index >= 0)) {
        EXPECT_GE(ContrastRatio(PaletteRgb(ink.index), Hex(c.told)), 4.5) << name;
      }
    }
  }
  // Without bold, the own foreground alone.
  EXPECT_EQ(ChooseTerminalPalette(256, false, std::nullopt, "").yellow, (Ink{-1, false}));
}

// Eight or sixteen colours have the terminal's own values: their bright
// shades on a dark background (bright as bold among eight, where the
// terminal has bold), and where no shade is readable the terminal's own
// foreground, in bold where it has bold.
TEST(ChoosePalette, OnEightAndSixteenColours) {
  // An Ink holds a colour index, -1 for the terminal's own foreground, and whether bold goes with
  // it. With no background known, the result is the same as on white.
  const struct {
    int colours;
    bool bold;
    std::optional<Rgb> background;
    Ink yellow, green;
  } cases[] = {
      {16, true, Hex(0), {11, false}, {10, false}},     {16, true, Hex(0xffffff), {-1, true}, {-1, true}},
      {16, true, std::nullopt, {-1, true}, {-1, true}}, {8, true, Hex(0), {3, true}, {2, true}},
      {8, true, Hex(0x002b36), {3, true}, {2, true}},   {8, true, Hex(0xfdf6e3), {-1, true}, {-1, true}},
      {8, false, Hex(0), {3, false}, {2, false}},       {8, false, Hex(0xffffff), {-1, false}, {-1, false}},
  };
  for (const auto& c : cases) {
    const Palette palette = ChoosePalette(c.colours, c.bold, c.background);
    EXPECT_EQ(palette.yellow, c.yellow) << c.colours << " " << c.bold;
    EXPECT_EQ(palette.green, c.green) << c.colours << " " << c.bold;
  }
  EXPECT_FALSE(ChoosePalette(0, true, Hex(0)).enabled);
}

TEST(ChoosePalette, OtherColoursOfThePcPalette) {
  const Palette dark = ChoosePalette(256, true, Hex(0)), eight = ChoosePalette(8, true, Hex(0));
  // PC colour numbers have blue in bit 0 and red in bit 2, the terminal's the other way round, so
  // 1 becomes 4 and 12 becomes 9. The upper four bits do not affect the ink: 0x87 gives what 7
  // gives. Colours 14 and 10 take the palette's yellow and green.
  const struct {
    std::uint8_t colour;
    Ink on256, on8;
  } cases[] = {
      {7, {-1, false}, {-1, false}}, {0x87, {-1, false}, {-1, false}}, {14, {11, false}, {3, true}},
      {10, {10, false}, {2, true}},  {1, {4, false}, {4, false}},      {4, {1, false}, {1, false}},
      {12, {9, false}, {1, true}},   {9, {12, false}, {4, true}},      {0x70 | 3, {6, false}, {6, false}},
  };
  for (const auto& c : cases) {
    // The cast prints a number; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(InkOf(c.colour, dark), c.on256) << int(c.colour);
    EXPECT_EQ(InkOf(c.colour, eight), c.on8) << int(c.colour);
  }
}

// The ECMA-48 sequences of a terminal the database does not know: today's
// bytes, with bold said or unsaid only where a palette has bold.
TEST(EcmaEscapes, ColourSequences) {
  // An index below 8 is written as 30 plus the index, 8 to 15 as 90 plus the index less 8 (11
  // gives 93), and a larger one needs the 38;5 form. Blink is stated both ways, 5 or 25, so a
  // sequence also undoes the blink set before it.
  const struct {
    Ink ink;
    bool blink, boldInUse;
    const char* sgr;
  } cases[] = {
      {{-1, false}, false, false, "\x1b[39;25m"},      {{11, false}, false, false, "\x1b[93;25m"},
      {{10, false}, false, false, "\x1b[92;25m"},      {{130, false}, false, false, "\x1b[38;5;130;25m"},
      {{28, false}, false, false, "\x1b[38;5;28;25m"}, {{4, false}, false, false, "\x1b[34;25m"},
      {{9, false}, true, false, "\x1b[91;5m"},         {{3, true}, false, true, "\x1b[33;1;25m"},
      {{-1, false}, false, true, "\x1b[39;22;25m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EcmaEscapes()->Colour(c.ink, c.blink, c.boldInUse), c.sgr) << c.ink.index;
  }
  EXPECT_EQ(EcmaEscapes()->Move(TerminalEscapes::Direction::kLeft, 12), "\x1b[12D");
}

TEST(Background, FromTheTerminalsAnswerOrColorFgBg) {
  const auto parts = [](std::optional<Rgb> rgb) {
    return rgb ? std::vector<double>{rgb->red, rgb->green, rgb->blue} : std::vector<double>{};
  };
  EXPECT_EQ(parts(RgbFromAnswer("rgb:ffff/ffff/ffff")), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(parts(RgbFromAnswer("rgb:0000/0000/0000")), (std::vector<double>{0, 0, 0}));
  // Each field is divided by the largest value its number of digits can hold, so f, ff and ffff
  // all mean 1.
  EXPECT_EQ(parts(RgbFromAnswer("rgb:ff/80/00")), (std::vector<double>{1, 128 / 255.0, 0}));
  EXPECT_EQ(parts(RgbFromAnswer("rgb:f/f/0")), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(parts(RgbFromAnswer("rgb:fdfd/f6f6/e3e3")),
            (std::vector<double>{0xfdfd / 65535.0, 0xf6f6 / 65535.0, 0xe3e3 / 65535.0}));
  EXPECT_EQ(RgbFromAnswer("rgb:ffff/ffff").has_value(), false);
  EXPECT_EQ(RgbFromAnswer("#ffffff").has_value(), false);
  EXPECT_EQ(RgbFromAnswer("rgb:fffff/0/0").has_value(), false);
  EXPECT_EQ(parts(BackgroundFromColorFgBg("0;15")), (std::vector<double>{1, 1, 1}));
  // The last field is the background, whether two or three are given, and 7 counts as full white
  // just as 15 does.
  EXPECT_EQ(parts(BackgroundFromColorFgBg("0;default;7")), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(parts(BackgroundFromColorFgBg("15;0")), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(BackgroundFromColorFgBg("").has_value(), false);
  EXPECT_EQ(BackgroundFromColorFgBg("15;x").has_value(), false);
}

TEST(TerminalScreen, EchoIsOnlyGlyphs) {
  PipeReader pipe;
  {
    TerminalScreen screen(Plain(pipe.WriteEnd()));
    std::string typed = "a ~";
    // Sent as it is, 27 would start an escape sequence; it has to come out as an arrow.
    for (const int b : {1, 11, 14, 27, 127, 128, 155, 255}) typed += static_cast<char>(b);
    screen.Echo(typed);
  }
  const std::string out = pipe.Written();
  EXPECT_EQ(out, "a ~☺♂♫←⌂Ç¢\u00a0\r\n");
  // The destructor's CR LF is cut off because both bytes are below 32 and would fail the loop. The
  // UTF-8 bytes of the glyphs are 128 or more and pass.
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
    // The temporary is destroyed at the end of this statement, which writes the line end.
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
    // The line is ended here, so the destructor adds only the reset, due because a colour was set.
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
    options.palette.enabled = false;
    TerminalScreen screen(options);
    screen.SetTextColour(14);
    screen.WriteText("x");
    // The clear leaves nothing on the line, so the destructor adds no line end, and with no colour
    // written there is no reset either.
    screen.ClearScreen();
  }
  EXPECT_EQ(pipe.Written(), "x\x1b[H\x1b[2J");
  {
    TerminalScreen::Options options = Plain(pipe.WriteEnd());
    // Without escapes a clear only ends the line, although clearErases is still on, and a second
    // clear writes nothing. The step back is a plain backspace.
    options.escapes = nullptr;  // TERM=dumb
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
