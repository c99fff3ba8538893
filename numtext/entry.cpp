#include "numtext/entry.h"

#include <algorithm>

#include "numtext/parse.h"

namespace zquad {

namespace {

void ReplaceFirst(std::string& text, std::string_view pattern, std::string_view replacement) {
  const auto pos = text.find(pattern);
  if (pos != std::string::npos) text.replace(pos, pattern.size(), replacement);
}

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// One sign of a kind, or two when the entry opens with that sign.
bool SignCountAllowed(std::string_view entry, char sign, std::size_t count) {
  return count <= 1 || (count == 2 && entry.front() == sign);
}

}  // namespace

std::string NormaliseEntry(std::string_view entry) {
  std::string text(entry);
  std::replace(text.begin(), text.end(), ',', '.');
  ReplaceFirst(text, "+i", "+1i");
  ReplaceFirst(text, "-i", "-1i");
  return text;
}

bool IsWellFormedEntry(std::string_view entry) {
  std::size_t plus = 0, minus = 0, points = 0;
  for (std::size_t pos = 0; pos < entry.size(); ++pos) {
    const char c = entry[pos];
    const bool finalI = c == 'i' && pos + 1 == entry.size();
    if (!IsNumberCharacter(c) && !finalI) return false;
    plus += c == '+';
    minus += c == '-';
    points += c == '.';
  }
  return SignCountAllowed(entry, '+', plus) && SignCountAllowed(entry, '-', minus) && points <= 1;
}

std::optional<Complex> EntryValue(std::string_view typed) {
  if (typed.size() > kLongestEntry) return std::nullopt;
  const std::string entry = NormaliseEntry(typed);
  if (!IsWellFormedEntry(entry)) return std::nullopt;
  return ParseComplex(entry);
}

}  // namespace zquad
