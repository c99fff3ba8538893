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

// One sign of a kind, or two when the entry opens with that sign.
bool SignCountAllowed(std::string_view entry, char sign, std::size_t count) {
  return count <= 1 || (count == 2 && entry.front() == sign);
}

// What one pass over an entry finds: whether it is well formed, and whether
// it holds a decimal comma.
struct EntryShape {
  bool wellFormed = false;
  bool comma = false;
};

// Rewriting keeps every sign, turns commas into points and puts a 1 only in
// front of a final i, so an entry as typed is well formed exactly when its
// rewriting is, with its commas counted as points.
EntryShape ShapeOf(std::string_view entry, bool commaIsPoint) {
  std::size_t plus = 0, minus = 0, points = 0;
  bool comma = false;
  for (std::size_t pos = 0; pos < entry.size(); ++pos) {
    const char c = entry[pos];
    if (c >= '0' && c <= '9') continue;
    if (c == '+') {
      ++plus;
    } else if (c == '-') {
      ++minus;
    } else if (c == '.' || (commaIsPoint && c == ',')) {
      ++points;
      comma = comma || c == ',';
    } else if (c != 'i' || pos + 1 != entry.size()) {
      return {};
    }
  }
  const bool wellFormed = SignCountAllowed(entry, '+', plus) && SignCountAllowed(entry, '-', minus) && points <= 1;
  return {wellFormed, comma};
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

bool IsWellFormedEntry(std::string_view entry) { return ShapeOf(entry, false).wellFormed; }

// Most entries need no rewriting and are read where they stand.
std::optional<Complex> EntryValue(std::string_view typed) {
  if (typed.size() > kLongestEntry) return std::nullopt;
  const EntryShape shape = ShapeOf(typed, true);
  if (!shape.wellFormed) return std::nullopt;
  if (!shape.comma && !EndsInBareI(typed)) return ParseComplex(typed);
  char normalised[kLongestEntry + 1];
  return ParseComplex(
      std::string_view(normalised, static_cast<std::size_t>(WriteNormalised(typed, normalised) - normalised)));
}

}  // namespace zquad
