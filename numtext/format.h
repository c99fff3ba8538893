#pragma once

#include <string>

#include "complex/complex.h"

namespace zquad {

// Writes a value in the program's notation with at most seven decimals:
// trailing zero decimals dropped, a part below 1e-7 in magnitude left out, and
// a magnitude of exactly 1 in front of i written as nothing (i, -i, 2+i).
std::string FormatComplex(Complex z);

}  // namespace zquad
