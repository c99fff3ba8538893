#pragma once

#include <cstdint>
#include <string_view>

namespace zquad {

// Why a text is no coefficient, so that a warning can say it.
enum class Refusal : std::uint8_t {
  kNone,
  // Bytes the notation does not take, or not in its order.
  kNotNotation,
  // More than kLongestEntry bytes, though in the notation otherwise.
  kTooLong,
  // inf or infinity, in any case.
  kInfinity,
  // nan, in any case.
  kNotANumber,
  // A number written in base 16 (0x1.8p3).
  kHexadecimal,
  // A value that rounds to an infinity (1e999).
  kBeyondRange,
  // Non-zero digits whose value rounds to zero (1e-999).
  kRoundsToZero,
};

// The reason in a few words, to follow the refused text in a warning:
// "c is not a coefficient: 1e999 (beyond the range of a double)".
std::string_view RefusalWords(Refusal refusal);

}  // namespace zquad
