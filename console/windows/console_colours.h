#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace zquad {

// The console's sixteen colours as it shows them (COLORREF, 0x00BBGGRR).
using ColourTable = std::array<COLORREF, 16>;

// The colours of the classic console, for a console that does not tell its own.
extern const ColourTable kClassicColours;

// The attributes the dialogue's colours are written in, chosen once for the
// console's attribute at start. Ordinary text (light grey) is the console's
// own foreground; yellow and light green are the first colour of their
// family that reads at 4.5:1 against the background found (by relative
// luminance), the bright one first, then the dark one, then their
// neighbours on the colour wheel, black and white; the background,
// intensity bit included, is always the one found. Without colours
// (NO_COLOR), every colour is the attribute found.
class ConsoleColours {
 public:
  ConsoleColours(WORD atStart, const ColourTable& table, bool colours);
  WORD AttributeFor(std::uint8_t colour) const;
  bool Shown() const { return colours_; }

 private:
  WORD atStart_;
  bool colours_;
  std::uint8_t yellow_;
  std::uint8_t green_;
};

// The console's colour table, or the classic one when it gives none.
ColourTable ColourTableOf(HANDLE output);

// Whether NO_COLOR is set to anything.
bool ColoursWanted();

}  // namespace zquad
