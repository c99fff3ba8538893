#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zquad {

// From `at` on, a block of text is shown in `colour`.
struct ColourChange {
  std::size_t at = 0;
  std::uint8_t colour = 0;
};

// Where the dialogue's text goes: a terminal, a console, a file or pipe, or
// a recording. Each keeps the line the cursor is on, so that moving back and
// erasing are done on the line, whatever the width of the screen.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void ClearScreen() = 0;
  // Foreground colour (bits 0-3) and blink (bit 7) of the 16-colour palette.
  virtual void SetTextColour(std::uint8_t colour) = 0;
  // The program's own text: printable ASCII.
  virtual void WriteText(std::string_view text) = 0;
  // Bytes the user typed, shown as the console's glyphs at the cursor, over
  // what stands there.
  virtual void Echo(std::string_view typed) = 0;
  // The cursor one character back, across the start of a row.
  virtual void MoveBack() = 0;
  // The last character of the line is erased; the cursor stands in its place.
  virtual void EraseLast() = 0;
  virtual void EndLine() = 0;
  // The program's text, then its line end: WriteText, then EndLine.
  virtual void WriteLine(std::string_view text) {
    WriteText(text);
    EndLine();
  }
  // Whole lines of the program's text, each ended by '\n', with the colours
  // their parts are shown in, as SetTextColour, WriteText and WriteLine would
  // show them piece by piece.
  virtual void WriteBlock(std::string_view text, std::span<const ColourChange> colours);
  // A line typed whole, then its end: Echo, then EndLine.
  virtual void EchoLine(std::string_view typed) {
    if (!typed.empty()) Echo(typed);
    EndLine();
  }
  // Whether what is written is shown anywhere: text for a screen that shows
  // nothing need not be made.
  virtual bool Shows() const { return true; }
  // Whether an entry is being typed, which a redraw of the screen shows again.
  virtual void SetEditing(bool) {}
  // Everything written so far reaches the screen.
  virtual void Flush() = 0;
  // A message on standard error is about to follow: the current line is ended
  // and everything is on the screen first.
  virtual void EndLineForMessage() = 0;
  // errno of the first write that failed; nothing more is written after it.
  virtual std::optional<int> Failure() const { return std::nullopt; }
};

}  // namespace zquad
