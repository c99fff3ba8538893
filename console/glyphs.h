#pragma once

#include <cstdint>
#include <string_view>

namespace zquad {

// The UTF-8 text of the code page 437 glyph for a byte: one column wide,
// never a control character. Printable ASCII stands for itself.
std::string_view Cp437Glyph(std::uint8_t byte);

}  // namespace zquad
