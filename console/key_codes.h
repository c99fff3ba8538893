#pragma once

#include <cstdint>

namespace zquad {

// One key press: a character code, or the second code of an extended key
// (cursor keys, function keys, Alt with a key), which the console announces
// with a 0.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  bool operator==(const Key&) const = default;
};

// Character codes the dialogue and the line editor act on.
namespace keys {
constexpr std::uint8_t kExtended = 0;  // announces the second code of an extended key
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kCtrlS = 19;
constexpr std::uint8_t kCtrlY = 25;
constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kDelete = 127;  // what terminals send for the Backspace key
}  // namespace keys

// Second codes of extended keys, as on the PC.
namespace pc {
// NUL (Ctrl+Space) is the extended key 0, 3, so that its 0 is never taken as
// the announcement of the next key.
constexpr std::uint8_t kNul = 3;
constexpr std::uint8_t kBackspace = 14;
constexpr std::uint8_t kTab = 15;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kKeypadSlash = 53;
constexpr std::uint8_t kF1 = 59;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kCentre = 76;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;
// A paste begins; its text follows as keys. No key of the PC has this code:
// the line editor ignores it, and at the final prompt it starts a new
// equation, so that none of the pasted text is used up as that key.
constexpr std::uint8_t kPasteBegins = 254;
// A key the PC has no code for (modified keys, unknown sequences): a code
// that neither the line editor nor the final prompt gives a meaning.
constexpr std::uint8_t kUnknown = 255;
}  // namespace pc

}  // namespace zquad
