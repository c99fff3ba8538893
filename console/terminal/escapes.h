#pragma once

#include <string_view>

namespace zquad::escapes {

// SGR 0: the terminal's own colours and attributes again.
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kHomeAndErase = "\x1b[H\x1b[2J";
// Erases from the cursor to the end of the screen.
inline constexpr std::string_view kEraseBelow = "\x1b[J";
// Asks for the background colour (OSC 11), then for the device attributes,
// which every terminal answers, so that one that ignores OSC 11 costs no wait.
inline constexpr std::string_view kAskBackground = "\x1b]11;?\x07\x1b[c";

}  // namespace zquad::escapes
