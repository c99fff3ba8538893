#include "numtext/refusal.h"

namespace zquad {

std::string_view RefusalWords(Refusal refusal) {
  switch (refusal) {
    case Refusal::kNone:
      return "accepted";
    case Refusal::kNotNotation:
      return "not in the notation";
    case Refusal::kTooLong:
      return "longer than 254 bytes";
    case Refusal::kInfinity:
      return "an infinity";
    case Refusal::kNotANumber:
      return "not a number";
    case Refusal::kHexadecimal:
      return "a hexadecimal number";
    case Refusal::kBeyondRange:
      return "beyond the range of a double";
    case Refusal::kRoundsToZero:
      return "too small: it rounds to zero";
  }
  return "not in the notation";
}

}  // namespace zquad
