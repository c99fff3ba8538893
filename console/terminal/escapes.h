#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console/terminal/colours.h"

namespace zquad {

// How one terminal is told to move the cursor, clear and colour: as its
// terminfo description says, or with the ECMA-48 sequences that nearly every
// terminal takes.
class TerminalEscapes {
 public:
  enum class Direction : char { kUp = 'A', kDown = 'B', kRight = 'C', kLeft = 'D' };

  virtual ~TerminalEscapes() = default;
  // The size of the palette (8, 16, 256), or 0 for none.
  virtual int Colours() const = 0;
  // Whether the terminal has bold, which shows the bright colours of eight.
  virtual bool Bold() const = 0;
  virtual std::string Move(Direction direction, std::size_t n) const = 0;
  // The cursor to the top-left cell, every cell blank; empty when the
  // terminal cannot.
  virtual std::string HomeAndErase() const = 0;
  // From the cursor to the end of the screen.
  virtual std::string EraseBelow() const = 0;
  // The terminal's own colours and attributes again.
  virtual std::string ResetAttributes() const = 0;
  // From here on text is in the ink, blinking or not; boldInUse says whether
  // any ink of the palette is bold, so that the others turn it off.
  virtual std::string Colour(Ink ink, bool blink, bool boldInUse) const = 0;
  // Bracketed paste on and off, as the description says; empty where it
  // says nothing of it.
  virtual std::string PasteOn() const { return ""; }
  virtual std::string PasteOff() const { return ""; }
};

// The ECMA-48 sequences, with the 256-colour SGR of xterm.
std::shared_ptr<const TerminalEscapes> EcmaEscapes();

namespace escapes {

// SGR 0, written by the signal handlers, which can reach no description.
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
// Asks for the background colour (OSC 11), then for the device attributes,
// which every terminal answers, so that one that ignores OSC 11 costs no wait.
inline constexpr std::string_view kAskBackground = "\x1b]11;?\x07\x1b[c";
inline constexpr std::string_view kAskBackgroundOnly = "\x1b]11;?\x07";
inline constexpr std::string_view kAskAttributes = "\x1b[c";
// Bracketed paste, where neither the terminal's description says how: the
// sequences of xterm, which the terminals that have it share.
inline constexpr std::string_view kPasteOn = "\x1b[?2004h";
inline constexpr std::string_view kPasteOff = "\x1b[?2004l";

}  // namespace escapes

}  // namespace zquad
