#pragma once

#include <optional>
#include <string>

#include "console/console.h"

namespace zquad {

// Reads one line with echo and editing. Enter ends it wherever the insertion
// point stands; at the end of the input a non-empty entry counts as entered,
// an empty one gives nothing.
std::optional<std::string> ReadLine(Console& console);
// The same into `line`, which it replaces; false where the other gives nothing.
bool ReadLine(Console& console, std::string& line);

}  // namespace zquad
