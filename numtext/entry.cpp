#include "numtext/entry.h"

#include <array>
#include <cstdint>

#include "numtext/real_text.h"

namespace zquad {

namespace {

// What a byte is to the notation.
enum ByteClass : std::uint8_t { kDigit, kPlus, kMinus, kPoint, kComma, kLetterI, kOther, kClassCount };

constexpr auto kClassOfByte = [] {
  std::array<ByteClass, 256> classes{};
  classes.fill(kOther);
  for (std::size_t digit = '0'; digit <= '9'; ++digit) classes[digit] = kDigit;
  classes['+'] = kPlus;
  classes['-'] = kMinus;
  classes['.'] = kPoint;
  classes[','] = kComma;
  classes['i'] = kLetterI;
  return classes;
}();

// How many bytes of each class an entry holds, counted without a branch per
// byte.
struct EntryShape {
  std::array<std::size_t, kClassCount> count{};
};

EntryShape ShapeOf(std::string_view entry) {
  EntryShape shape;
  for (const char c : entry) ++shape.count[kClassOfByte[static_cast<unsigned char>(c)]];
  return shape;
}

// One sign of a kind, or two when the entry opens with that sign.
bool SignCountAllowed(std::string_view entry, char sign, std::size_t count) {
  return count <= 1 || (count == 2 && entry.front() == sign);
}

// Rewriting keeps every sign, turns commas into points and puts a 1 only in
// front of a final i, so an entry as typed is well formed exactly when its
// rewriting is, with its commas counted as points.
inline bool IsWellFormed(std::string_view entry, const EntryShape& shape, bool commaIsPoint) {
  const std::size_t commas = shape.count[kComma];
  const std::size_t refused = shape.count[kOther] + (commaIsPoint ? 0 : commas);
  const std::size_t points = shape.count[kPoint] + (commaIsPoint ? commas : 0);
  // An i only as the last byte.
  const bool iAtEnd = shape.count[kLetterI] == static_cast<std::size_t>(!entry.empty() && entry.back() == 'i');
  return refused == 0 && iAtEnd && SignCountAllowed(entry, '+', shape.count[kPlus]) &&
         SignCountAllowed(entry, '-', shape.count[kMinus]) && points <= 1;
}

// The imaginary piece after the separator; an i with only a sign in front
// has the 1 that rewriting would put there.
double SignedImaginary(std::string_view piece, char point) {
  if (piece.size() == 1) return piece[0] == '-' ? -1.0 : 1.0;
  return TextToReal(piece, point).value;
}

// What ParseComplex gives for the entry's rewriting, read where it stands. A
// well-formed entry holds at most one "+" and one "-" behind its first byte,
// so the last of each is the first behind the leading sign, and near the end.
Complex ValueOf(std::string_view entry, const EntryShape& shape) {
  const char point = shape.count[kComma] == 0 ? '.' : ',';
  if (shape.count[kLetterI] == 0) return {TextToReal(entry, point).value, 0.0};
  std::string_view rest = entry.substr(0, entry.size() - 1);
  const char lead = rest.empty() ? '\0' : rest.front();
  const double sign = lead == '-' ? -1.0 : 1.0;
  const std::size_t skipped = lead == '-' || lead == '+';
  rest.remove_prefix(skipped);
  std::size_t separator = std::string_view::npos;
  if (shape.count[kPlus] > static_cast<std::size_t>(lead == '+')) {
    separator = rest.rfind('+');
  } else if (shape.count[kMinus] > static_cast<std::size_t>(lead == '-')) {
    separator = rest.rfind('-');
  }
  if (separator == std::string_view::npos) return {0.0, sign * (rest.empty() ? 1.0 : TextToReal(rest, point).value)};
  // The imaginary piece keeps the separator as its own sign.
  return {sign * TextToReal(rest.substr(0, separator), point).value, SignedImaginary(rest.substr(separator), point)};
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

bool IsWellFormedEntry(std::string_view entry) { return IsWellFormed(entry, ShapeOf(entry), false); }

// Read where it stands, with no rewritten copy: a comma is read as the point
// and an i with no digits in front as 1i.
std::optional<Complex> EntryValue(std::string_view typed) {
  if (typed.size() > kLongestEntry) return std::nullopt;
  const EntryShape shape = ShapeOf(typed);
  if (!IsWellFormed(typed, shape, true)) return std::nullopt;
  return ValueOf(typed, shape);
}

}  // namespace zquad
