#pragma once

#include <optional>
#include <string_view>

namespace zquad {

// Text for standard output outside the dialogue (--help, --version), closed
// at once; the errno of a write or close that failed.
std::optional<int> WriteStandardOutput(std::string_view text);

}  // namespace zquad
