#include "reference_notation.h"

#include <algorithm>
#include <cstddef>

#include "numtext/format.h"
#include "numtext/real_text.h"

namespace zquad {

namespace {

double ReadReal(std::string_view text) { return TextToReal(text).value; }

// One sign of a kind, or two when the entry opens with that sign.
bool SignCountAllowed(std::string_view entry, char sign) {
  const auto count = std::count(entry.begin(), entry.end(), sign);
  return count <= 1 || (count == 2 && entry.front() == sign);
}

bool IsAllowedByte(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// A "+" anywhere separates the parts; only without one does the first "-".
std::size_t SeparatorIndex(std::string_view text) {
  const std::size_t plus = text.find('+');
  return plus != std::string_view::npos ? plus : text.find('-');
}

}  // namespace

std::string NormaliseEntry(std::string_view entry) {
  std::string text(entry);
  std::replace(text.begin(), text.end(), ',', '.');
  for (const char* pattern : {"+i", "-i"}) {
    const std::size_t at = text.find(pattern);
    if (at != std::string::npos) text.insert(at + 1, 1, '1');
  }
  return text;
}

bool IsWellFormedEntry(std::string_view entry) {
  std::string_view body = entry;
  if (!body.empty() && body.back() == 'i') body.remove_suffix(1);
  return std::all_of(body.begin(), body.end(), IsAllowedByte) && SignCountAllowed(entry, '+') &&
         SignCountAllowed(entry, '-') && std::count(entry.begin(), entry.end(), '.') <= 1;
}

Complex ParseComplex(std::string_view text) {
  if (text == "i")
    text = "1i";
  else if (text == "-i")
    text = "-1i";
  if (text.empty() || text.back() != 'i') return {ReadReal(text), 0.0};

  std::string_view rest = text.substr(0, text.size() - 1);
  double sign = 1.0;
  if (!rest.empty() && rest.front() == '-') {
    sign = -1.0;
    rest.remove_prefix(1);
  } else if (!rest.empty() && rest.front() == '+') {
    rest.remove_prefix(1);
  }
  const std::size_t separator = SeparatorIndex(rest);
  if (separator == std::string_view::npos) return {0.0, sign * ReadReal(rest)};
  // The imaginary piece keeps the separator as its own sign.
  return {sign * ReadReal(rest.substr(0, separator)), ReadReal(rest.substr(separator))};
}

std::string FormatComplex(Complex z) { return std::string(ComplexText(z).View()); }

}  // namespace zquad
