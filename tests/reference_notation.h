#pragma once

#include <string>
#include <string_view>

#include "complex/complex.h"

// The entry notation step by step, as it is defined: a typed coefficient is
// rewritten, checked by what it holds, then read by position. The program
// reads an entry in one pass (numtext/entry.h); the tests and the fuzz
// targets hold that pass to these steps.
namespace zquad {

// Rewrites a typed coefficient: every decimal comma becomes a point, and the
// first "+i" and the first "-i" get the explicit magnitude 1.
std::string NormaliseEntry(std::string_view entry);

// Whether a normalised entry may be read as a coefficient: only digits, signs
// and points, with an "i" allowed as the last character; at most one "+" and
// one "-" (two when the entry starts with that sign) and one point in all.
bool IsWellFormedEntry(std::string_view entry);

// Reads a normalised coefficient: a real (4.5), an imaginary term (2i, -i,
// i) or a real followed by a signed imaginary term (3-2i). A piece that
// cannot be read as a real counts as 0; nothing is refused.
Complex ParseComplex(std::string_view text);

// The seven-decimal text of a value (numtext/format.h) as a string.
std::string FormatComplex(Complex z);

}  // namespace zquad
