#pragma once

#include <string>
#include <string_view>

namespace zquad {

// Rewrites a typed coefficient: every decimal comma becomes a point, and the
// first "+i" and the first "-i" get the explicit magnitude 1.
std::string NormaliseEntry(std::string_view entry);

// Whether a normalised entry may be read as a coefficient: only digits, signs
// and points, with an "i" allowed as the last character; at most one "+" and
// one "-" (two when the entry starts with that sign) and one point in all.
bool IsWellFormedEntry(std::string_view entry);

}  // namespace zquad
