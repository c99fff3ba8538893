#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zquad {

// How the dialogue's colours reach a terminal.
enum class Palette {
  kNone,   // NO_COLOR, or a terminal without escape sequences
  kDark,   // light text on a dark background
  kLight,  // dark text on a light background
};

// The SGR sequence for a colour of the 16-colour PC palette (bits 0-3, with
// bit 7 as blink). Light grey, the console's ordinary text, is the terminal's
// own foreground, which its user has made readable on their background; on
// a light background light green and yellow are darker shades that keep a
// contrast of 4.5:1 against white. Empty for kNone.
std::string ColourSequence(std::uint8_t colour, Palette palette);

// Whether a background is light, from the terminal's answer to OSC 11
// ("rgb:RRRR/GGGG/BBBB", one to four hex digits a part) or from COLORFGBG
// ("fg;bg" or "fg;default;bg", where a bg of 7 or 15 is light).
std::optional<bool> LightFromRgb(std::string_view answer);
std::optional<bool> LightFromColorFgBg(std::string_view value);

}  // namespace zquad
