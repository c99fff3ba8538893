#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "complex/complex.h"
#include "numtext/refusal.h"

namespace zquad {

// The longest entry the notation takes, in bytes; the line editor stops
// storing keys there. Every real piece of an accepted entry then stays well
// inside the range of a double.
constexpr std::size_t kLongestEntry = 254;

// The notations a coefficient is read in. The entry notation is the one
// typed at the prompts: digits, signs, at most one point or decimal comma in
// all, and a final i (3-2i, -i, 1,5). The script notation takes every entry
// with the value the entry notation gives it, and numbers as programs print
// them besides: a point or comma in each number, an exponent (1e-05,
// 6.02E+23), the unit i or j (1+2j), and a value in parentheses ((1+2j)).
enum class Notation : std::uint8_t { kEntry, kScript };

struct EntryReading {
  Complex value;  // +0 when refused
  Refusal refusal = Refusal::kNone;
};

// A coefficient as typed, or why it is none. Whether a zero is acceptable is
// the caller's rule. The reason for a text that is not in the notation is
// given whatever its length; kTooLong only for one that is.
EntryReading ReadEntry(std::string_view typed, Notation notation = Notation::kEntry);

// The value of a coefficient as typed, or nothing when it is refused.
std::optional<Complex> EntryValue(std::string_view typed, Notation notation = Notation::kEntry);

}  // namespace zquad
