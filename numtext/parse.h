#pragma once

#include <string_view>

#include "complex/complex.h"

namespace zquad {

// Reads a coefficient in the program's notation: a real (4.5), an imaginary
// term (2i, -i, i) or a real followed by a signed imaginary term (3-2i). A
// piece that cannot be read as a real counts as 0; nothing is refused.
Complex ParseComplex(std::string_view text);

}  // namespace zquad
