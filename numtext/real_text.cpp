#include "numtext/real_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace zquad {

namespace {

constexpr std::size_t kExactDigits = 19;

// A decimal text split into its parts: sign, integer digits (leading zeros
// skipped) and fraction digits.
struct DecimalText {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::size_t errorPos = 0;
  std::size_t digitsStart = 0;  // index of the first character behind the sign
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

DecimalText ScanDecimal(std::string_view text) {
  DecimalText number;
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
  number.digitsStart = pos;
  while (pos < text.size() && text[pos] == '0') ++pos;
  const std::size_t integerStart = pos;
  pos = SkipDigits(text, pos);
  number.integerDigits = text.substr(integerStart, pos - integerStart);
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fractionStart = ++pos;
    pos = SkipDigits(text, pos);
    number.fractionDigits = text.substr(fractionStart, pos - fractionStart);
  }
  // A second point, a sign after the first character, or any other byte.
  if (pos < text.size()) number.errorPos = pos + 1;
  return number;
}

// The number as 0.d1d2…dn · 10^pointPos with at most 19 digits d, plus
// what follows them: the 20th significant digit and whether any later digit
// is non-zero.
struct SignificantDigits {
  char digits[kExactDigits];
  std::size_t count = 0;
  std::int64_t pointPos = 0;
  int roundDigit = 0;
  bool stickyTail = false;
  bool hasRoundDigit = false;
};

void TakeDigits(SignificantDigits& s, std::string_view digits) {
  const std::size_t kept = std::min(kExactDigits - s.count, digits.size());
  std::copy_n(digits.data(), kept, s.digits + s.count);
  s.count += kept;
  digits.remove_prefix(kept);
  if (digits.empty()) return;
  if (!s.hasRoundDigit) {
    s.hasRoundDigit = true;
    s.roundDigit = digits[0] - '0';
    digits.remove_prefix(1);
  }
  s.stickyTail = s.stickyTail || std::any_of(digits.begin(), digits.end(), [](char c) { return c != '0'; });
}

// The fraction digits that are significant: all of them behind a non-zero
// integer part, otherwise those from the first non-zero one on.
std::string_view SignificantFraction(const DecimalText& number) {
  std::string_view fraction = number.fractionDigits;
  if (number.integerDigits.empty()) {
    while (!fraction.empty() && fraction.front() == '0') fraction.remove_prefix(1);
  }
  return fraction;
}

// 0.d1d2… · 10^pointPos: the point stands behind the integer digits, or
// before the zeros that open the fraction.
std::int64_t PointPosition(const DecimalText& number, std::string_view significantFraction) {
  if (!number.integerDigits.empty()) return static_cast<std::int64_t>(number.integerDigits.size());
  return -static_cast<std::int64_t>(number.fractionDigits.size() - significantFraction.size());
}

SignificantDigits Significant(const DecimalText& number, std::string_view fraction, std::int64_t pointPos) {
  SignificantDigits s;
  s.pointPos = pointPos;
  TakeDigits(s, number.integerDigits);
  TakeDigits(s, fraction);
  return s;
}

// Rounds the 19 kept digits half to even on the 20th and every later digit.
void RoundToExactDigits(SignificantDigits& s) {
  const bool lastOdd = (s.digits[s.count - 1] - '0') % 2 == 1;
  const bool up = s.roundDigit > 5 || (s.roundDigit == 5 && (s.stickyTail || lastOdd));
  if (!up) return;
  std::size_t i = s.count;
  while (i > 0 && s.digits[i - 1] == '9') s.digits[--i] = '0';
  if (i > 0) {
    ++s.digits[i - 1];
    return;
  }
  s.digits[0] = '1';  // 999…9 carried into a new leading digit
  s.count = 1;
  ++s.pointPos;
}

// An unsigned decimal text, correctly rounded by the standard library;
// beyond the double range the result is an infinity or a zero.
double ReadMagnitude(const char* first, const char* last, std::int64_t pointPos) {
  double magnitude = 0.0;
  if (std::from_chars(first, last, magnitude).ec == std::errc::result_out_of_range) {
    magnitude = pointPos > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return magnitude;
}

// The rounded 19 digits scaled by their power of ten.
double RoundedDigitsToDouble(const SignificantDigits& s) {
  char text[kExactDigits + 32];
  char* end = std::copy_n(s.digits, s.count, text);
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, s.pointPos - static_cast<std::int64_t>(s.count)).ptr;
  return ReadMagnitude(text, end, s.pointPos);
}

}  // namespace

TextReal TextToReal(std::string_view text) {
  const DecimalText number = ScanDecimal(text);
  if (number.errorPos != 0) return {0.0, number.errorPos};
  const std::string_view fraction = SignificantFraction(number);
  const std::int64_t pointPos = PointPosition(number, fraction);
  const std::size_t count = number.integerDigits.size() + fraction.size();
  double magnitude = 0.0;
  if (count == 0) {
    magnitude = 0.0;
  } else if (count <= kExactDigits) {
    // Up to 19 significant digits the text is itself the number to read.
    magnitude = ReadMagnitude(text.data() + number.digitsStart, text.data() + text.size(), pointPos);
  } else {
    SignificantDigits s = Significant(number, fraction, pointPos);
    RoundToExactDigits(s);
    magnitude = RoundedDigitsToDouble(s);
  }
  return {number.negative ? -magnitude : magnitude, 0};
}

}  // namespace zquad
