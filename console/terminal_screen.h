#pragma once

#include "console/console.h"
#include "console/output_buffer.h"

namespace zquad {

// A terminal driven with ECMA-48 sequences. Typed bytes reach it only as
// glyphs, so nothing typed or piped in can change the terminal's state.
class TerminalScreen : public ScreenOutput {
 public:
  struct Options {
    int fd = 1;
    // With keys from a file every pass stays readable: clearing only ends
    // the current line.
    bool clearErases = true;
    // A terminal that does not take UTF-8 gets "?" for every glyph.
    bool utf8 = true;
  };
  explicit TerminalScreen(Options options) : options_(options), out_(options.fd) {}
  ~TerminalScreen() override;

  void Clear() override;
  void SetColour(std::uint8_t colour) override;
  void Write(std::string_view text) override { out_.Append(text); }
  void Echo(std::string_view typed) override;
  void EndLine() override { out_.Append("\r\n"); }
  void Flush() override { out_.Flush(); }
  void WriteError(std::string_view message) override;

 private:
  Options options_;
  OutputBuffer out_;
};

// SGR 0: the terminal's own colours and attributes again.
inline constexpr std::string_view kResetAttributes = "\x1b[0m";

// The SGR text for a PC palette colour: 30 + p below 8 and 90 + p from 8 on,
// with p the PC colour's red and blue bits swapped; bit 7 is blink.
std::string ColourSequence(std::uint8_t colour);

}  // namespace zquad
