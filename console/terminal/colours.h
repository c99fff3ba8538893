#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zquad {

// A colour as the terminal shows it, each part from 0 to 1.
struct Rgb {
  double red = 0, green = 0, blue = 0;
};

// A foreground: an index of the terminal's palette, or its own foreground
// colour (-1), in bold or not.
struct Ink {
  int index = -1;
  bool bold = false;
  bool operator==(const Ink&) const = default;
};

// The inks that the dialogue's colours are shown in on one terminal.
struct Palette {
  bool enabled = false;  // NO_COLOR, or a terminal without colours
  int colours = 256;     // the palette's size: 8, 16 or 256
  bool bold = false;     // whether a bright colour of eight is shown as bold
  Ink yellow{11};
  Ink green{10};
};

// The colour of a palette index with the values xterm has by default (its
// 16 colours, the 6x6x6 cube and the greys), which terminals share for the
// cube and the greys.
Rgb PaletteRgb(int index);
// The contrast ratio of two colours (WCAG 2): from 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// Each of the dialogue's colours from the palette's shades of its hue, the
// brightest whose contrast against the background is at least 4.5:1; where
// no shade has it, black or white, whichever contrasts more (4.58:1 at the
// least), and on a palette of 8 or 16 colours, whose values are the
// terminal's own, the terminal's foreground in bold. With no background
// known, the terminal's foreground in bold too: its user chose it for their
// background, and no colour is readable on every background.
Palette ChoosePalette(int colours, bool bold, std::optional<Rgb> background);
// The same for a terminal that answered OSC 11 (or not), where COLORFGBG is
// what the environment holds: the answer first, then COLORFGBG's background.
Palette ChooseTerminalPalette(int colours, bool bold, std::optional<Rgb> answered, std::string_view colorFgBg);
// The ink of a colour of the 16-colour PC palette (bits 0-3). Light grey,
// the console's ordinary text, is the terminal's own foreground, which its
// user has made readable on their background.
Ink InkOf(std::uint8_t colour, const Palette& palette);
// Whether any ink of the palette is bold, so that the others must say they
// are not.
bool UsesBold(const Palette& palette);

// The terminal's answer to OSC 11 ("rgb:RRRR/GGGG/BBBB", one to four hex
// digits a part), and COLORFGBG ("fg;bg" or "fg;default;bg", where a bg of 7
// or 15 is white and any other number black).
std::optional<Rgb> RgbFromAnswer(std::string_view answer);
std::optional<Rgb> BackgroundFromColorFgBg(std::string_view value);

}  // namespace zquad
