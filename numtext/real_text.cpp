#include "numtext/real_text.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace zquad {

namespace {

constexpr int kExactDigits = 19;

// The number as its significant digits: value = sign · 0.d1d2…dn · 10^pointPos.
struct DecimalDigits {
  bool negative = false;
  char digits[kExactDigits] = {};
  int count = 0;
  std::int64_t pointPos = 0;
  bool hasRoundDigit = false;
  int roundDigit = 0;       // the 20th significant digit
  bool stickyTail = false;  // some digit after the 20th is non-zero
  std::size_t errorPos = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void TakeDigit(DecimalDigits& number, char c, bool beforePoint) {
  const bool significant = number.count > 0 || c != '0';
  if (!significant) {
    if (!beforePoint) --number.pointPos;  // a leading zero behind the point
    return;
  }
  if (beforePoint) ++number.pointPos;
  if (number.count < kExactDigits) {
    number.digits[number.count++] = c;
  } else if (!number.hasRoundDigit) {
    number.hasRoundDigit = true;
    number.roundDigit = c - '0';
  } else {
    number.stickyTail = number.stickyTail || c != '0';
  }
}

// Splits the text into sign and significant digits, or finds the error.
DecimalDigits ScanDecimal(std::string_view text) {
  DecimalDigits number;
  if (text.empty()) {
    number.errorPos = 1;
    return number;
  }
  std::size_t pos = 0;
  if (text[0] == '+' || text[0] == '-') {
    number.negative = text[0] == '-';
    pos = 1;
  }
  if (pos == text.size()) {
    number.errorPos = pos + 1;
    return number;
  }
  bool seenPoint = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      TakeDigit(number, c, !seenPoint);
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      number.errorPos = pos + 1;
      return number;
    }
  }
  return number;
}

// Rounds the 19 kept digits half to even on the 20th and every later digit.
void RoundToExactDigits(DecimalDigits& number) {
  const bool lastOdd = number.count > 0 && (number.digits[number.count - 1] - '0') % 2 == 1;
  const bool up = number.roundDigit > 5 ||
                  (number.roundDigit == 5 && (number.stickyTail || lastOdd));
  if (!up) return;
  int i = number.count - 1;
  while (i >= 0 && number.digits[i] == '9') number.digits[i--] = '0';
  if (i >= 0) {
    ++number.digits[i];
    return;
  }
  number.digits[0] = '1';  // 999…9 carried into a new leading digit
  number.count = 1;
  ++number.pointPos;
}

// The digits scaled by their power of ten, correctly rounded by the standard
// library; beyond the double range the result is an infinity or a zero.
double DigitsToDouble(const DecimalDigits& number) {
  char text[kExactDigits + 32];
  char* end = text;
  for (int i = 0; i < number.count; ++i) *end++ = number.digits[i];
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, number.pointPos - number.count).ptr;
  double magnitude = 0.0;
  const auto [ptr, ec] = std::from_chars(text, end, magnitude);
  if (ec == std::errc::result_out_of_range) {
    magnitude = number.pointPos > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return number.negative ? -magnitude : magnitude;
}

}  // namespace

TextReal TextToReal(std::string_view text) {
  DecimalDigits number = ScanDecimal(text);
  if (number.errorPos != 0) return {0.0, number.errorPos};
  if (number.count == 0) return {number.negative ? -0.0 : 0.0, 0};
  RoundToExactDigits(number);
  return {DigitsToDouble(number), 0};
}

}  // namespace zquad
