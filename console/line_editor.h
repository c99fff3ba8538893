#pragma once

#include <string>

#include "console/console.h"

namespace zquad {

// Reads one line with echo and editing into `line`, which it replaces. Enter
// ends it wherever the insertion point stands; at the end of the input a
// non-empty entry counts as entered, and an empty one gives false, as does
// any entry when the terminal hangs up.
bool ReadLine(Console& console, std::string& line);

}  // namespace zquad
