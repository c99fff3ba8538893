#include "numtext/entry.h"

#include "numtext/parse.h"

namespace zquad {

namespace {

// A well-formed entry holds at most its final "i", so the first "+i" or
// "-i", if any, ends it; the rewritten entry has its 1 in front of that i.
bool EndsInBareI(std::string_view entry) {
  const std::size_t n = entry.size();
  return n >= 2 && entry[n - 1] == 'i' && (entry[n - 2] == '+' || entry[n - 2] == '-');
}

// Writes the entry rewritten from `out` on, which has room for one byte more
// than the entry; gives the end.
char* WriteNormalised(std::string_view entry, char* out) {
  const bool bareI = EndsInBareI(entry);
  for (std::size_t pos = 0; pos < entry.size(); ++pos) {
    if (bareI && pos + 1 == entry.size()) *out++ = '1';
    *out++ = entry[pos] == ',' ? '.' : entry[pos];
  }
  return out;
}

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// One sign of a kind, or two when the entry opens with that sign.
bool SignCountAllowed(std::string_view entry, char sign, std::size_t count) {
  return count <= 1 || (count == 2 && entry.front() == sign);
}

// Rewriting keeps every sign, turns commas into points and puts a 1 only in
// front of a final i, so an entry as typed is well formed exactly when its
// rewriting is, with its commas counted as points.
bool IsWellFormed(std::string_view entry, bool commaIsPoint) {
  std::size_t plus = 0, minus = 0, points = 0;
  for (std::size_t pos = 0; pos < entry.size(); ++pos) {
    const char c = entry[pos];
    const bool point = c == '.' || (commaIsPoint && c == ',');
    const bool finalI = c == 'i' && pos + 1 == entry.size();
    if (!IsNumberCharacter(c) && !point && !finalI) return false;
    plus += c == '+';
    minus += c == '-';
    points += point;
  }
  return SignCountAllowed(entry, '+', plus) && SignCountAllowed(entry, '-', minus) && points <= 1;
}

}  // namespace

std::string NormaliseEntry(std::string_view entry) {
  // Only the first "+i" and the first "-i" are rewritten, wherever they are.
  std::string text;
  text.reserve(entry.size() + 2);
  const std::size_t plus = entry.find("+i"), minus = entry.find("-i");
  for (std::size_t pos = 0; pos < entry.size(); ++pos) {
    text += entry[pos] == ',' ? '.' : entry[pos];
    if (pos == plus || pos == minus) text += '1';
  }
  return text;
}

bool IsWellFormedEntry(std::string_view entry) { return IsWellFormed(entry, false); }

// Most entries need no rewriting and are read where they stand.
std::optional<Complex> EntryValue(std::string_view typed) {
  if (typed.size() > kLongestEntry || !IsWellFormed(typed, true)) return std::nullopt;
  if (!EndsInBareI(typed) && typed.find(',') == std::string_view::npos) return ParseComplex(typed);
  char normalised[kLongestEntry + 1];
  return ParseComplex(std::string_view(normalised, static_cast<std::size_t>(WriteNormalised(typed, normalised) - normalised)));
}

}  // namespace zquad
