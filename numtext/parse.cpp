#include "numtext/parse.h"

#include <string>

#include "numtext/real_text.h"

namespace zquad {

namespace {

double ReadReal(std::string_view text) { return TextToReal(text).value; }

// A "+" anywhere separates the parts; only without one does the first "-".
// Both are looked for in one pass, as the texts are short.
std::size_t SeparatorIndex(std::string_view text) {
  std::size_t minus = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '+') return pos;
    if (text[pos] == '-' && minus == std::string_view::npos) minus = pos;
  }
  return minus;
}

}  // namespace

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
  const auto separator = SeparatorIndex(rest);
  if (separator == std::string_view::npos) return {0.0, sign * ReadReal(rest)};
  // The imaginary piece keeps the separator as its own sign.
  return {sign * ReadReal(rest.substr(0, separator)), ReadReal(rest.substr(separator))};
}

}  // namespace zquad
