#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "complex/complex.h"

namespace zquad {

// The longest entry the notation takes, in bytes; the line editor stops
// storing keys there. Normalising adds at most one byte, so every real piece
// of an accepted entry has at most 255 characters and stays well inside the
// range of a double.
constexpr std::size_t kLongestEntry = 254;

// NormaliseEntry and IsWellFormedEntry, with ParseComplex (parse.h), define
// the notation step by step; EntryValue is the one the program calls, which
// gives what those three give together.

// Rewrites a typed coefficient: every decimal comma becomes a point, and the
// first "+i" and the first "-i" get the explicit magnitude 1.
std::string NormaliseEntry(std::string_view entry);

// Whether a normalised entry may be read as a coefficient: only digits, signs
// and points, with an "i" allowed as the last character; at most one "+" and
// one "-" (two when the entry starts with that sign) and one point in all.
bool IsWellFormedEntry(std::string_view entry);

// The value of a coefficient as typed: normalised, checked and parsed, or
// nothing when the notation refuses it (longer than kLongestEntry, or not
// well-formed). Whether a zero is acceptable is the caller's rule.
std::optional<Complex> EntryValue(std::string_view typed);

}  // namespace zquad
