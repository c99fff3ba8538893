#include "numtext/entry.h"


#include "numtext/parse.h"

namespace zquad {

namespace {

// The explicit magnitude goes behind the sign of the first "+i" and of the
// first "-i". A 1 put into one of them makes and breaks no other, so both
// are found in the entry as typed.
constexpr std::size_t kNoOne = std::string_view::npos;

struct OnesToInsert {
  std::size_t afterPlus, afterMinus;  // kNoOne for none
  bool any() const { return afterPlus != kNoOne || afterMinus != kNoOne; }
};

OnesToInsert FindBareI(std::string_view entry) {
  const std::size_t plus = entry.find("+i");
  const std::size_t minus = entry.find("-i");
  return {plus == kNoOne ? kNoOne : plus + 1, minus == kNoOne ? kNoOne : minus + 1};
}

// Writes the normalised entry from `out` on, which has room for two bytes
// more than the entry; gives the end.
char* WriteNormalised(std::string_view entry, OnesToInsert ones, char* out) {
  for (std::size_t pos = 0; pos < entry.size(); ++pos) {
    if (pos == ones.afterPlus || pos == ones.afterMinus) *out++ = '1';
    *out++ = entry[pos] == ',' ? '.' : entry[pos];
  }
  return out;
}

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// One sign of a kind, or two when the entry opens with that sign.
bool SignCountAllowed(std::string_view entry, char sign, std::size_t count) {
  return count <= 1 || (count == 2 && entry.front() == sign);
}

}  // namespace

std::string NormaliseEntry(std::string_view entry) {
  std::string text(entry.size() + 2, '\0');
  text.resize(static_cast<std::size_t>(WriteNormalised(entry, FindBareI(entry), text.data()) - text.data()));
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

// Most entries need no rewriting and are read where they stand.
std::optional<Complex> EntryValue(std::string_view typed) {
  if (typed.size() > kLongestEntry) return std::nullopt;
  const OnesToInsert ones = FindBareI(typed);
  char normalised[kLongestEntry + 2];
  std::string_view entry = typed;
  if (ones.any() || typed.find(',') != std::string_view::npos) {
    entry = std::string_view(normalised, static_cast<std::size_t>(WriteNormalised(typed, ones, normalised) - normalised));
  }
  if (!IsWellFormedEntry(entry)) return std::nullopt;
  return ParseComplex(entry);
}

}  // namespace zquad
