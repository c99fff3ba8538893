#include "console/terminal_screen.h"

#include <string>

#include "console/glyphs.h"

namespace zquad {

namespace {
constexpr std::string_view kHomeAndErase = "\x1b[H\x1b[2J";
}  // namespace

std::string ColourSequence(std::uint8_t colour) {
  const int pc = colour & 7;
  // PC palette: bit 0 blue, bit 2 red; ANSI: bit 0 red, bit 2 blue.
  const int ansi = ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
  const int foreground = ((colour & 8) != 0 ? 90 : 30) + ansi;
  const bool blink = (colour & 0x80) != 0;
  return "\x1b[" + std::to_string(foreground) + (blink ? ";5m" : ";25m");
}

// The shell after zquad keeps its own colours; the last screen stays as it is.
TerminalScreen::~TerminalScreen() {
  out_.Append(kResetAttributes);
  out_.Flush();
}

void TerminalScreen::Clear() {
  if (options_.clearErases) {
    out_.Append(kHomeAndErase);
  } else if (!out_.AtLineStart()) {
    EndLine();
  }
}

void TerminalScreen::SetColour(std::uint8_t colour) { out_.Append(ColourSequence(colour)); }

void TerminalScreen::Echo(std::string_view typed) {
  for (const char c : typed) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 32 && byte < 127) {
      out_.Append(c);
    } else {
      out_.Append(options_.utf8 ? Cp437Glyph(byte) : "?");
    }
  }
}

void TerminalScreen::WriteError(std::string_view message) {
  out_.Flush();
  WriteToStandardError(message);
}

}  // namespace zquad
