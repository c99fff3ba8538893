#include "numtext/fixed_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zquad {

namespace {

constexpr int kMaxDigits = 17;

// The value as 0.d1d2…dn · 10^pointPos; digits as the characters '0'-'9',
// n = 0 for zero.
struct DigitString {
  char digits[kMaxDigits];
  int count = 0;
  int pointPos = 0;
};

// Number of 5s in the prime factorisation of a non-zero integer.
int FactorsOfFive(std::uint64_t n) {
  int count = 0;
  while (n % 5 == 0) {
    n /= 5;
    ++count;
  }
  return count;
}

// Whether the exact decimal expansion of a positive finite magnitude has at
// most 17 significant digits. decimalExponent is floor(log10) of its 17-digit
// rounding, which is exact in exactly that case.
bool ExpansionFitsSeventeen(double magnitude, int decimalExponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int binaryExponent = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  const int trailingBits = std::countr_zero(mantissa);
  mantissa >>= trailingBits;
  binaryExponent += trailingBits;
  const int integerDigits = decimalExponent + 1;
  if (binaryExponent < 0) {
    // m·2^-k = m·5^k·10^-k, whose last significant digit sits k places behind the point.
    return integerDigits - binaryExponent <= kMaxDigits;
  }
  const int trailingZeros = std::min(binaryExponent, FactorsOfFive(mantissa));
  return integerDigits - trailingZeros <= kMaxDigits;
}

int ParseExponent(const char* p, const char* end) {
  const bool negative = *p == '-';
  int exponent = 0;
  for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  return negative ? -exponent : exponent;
}

// 17 significant digits of the exact expansion, rounded half to even; an
// expansion that is shorter keeps only its own digits.
DigitString SignificantDigits(double magnitude) {
  DigitString s;
  if (magnitude == 0.0) return s;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                 std::chars_format::scientific, kMaxDigits - 1).ptr;
  // text is "d.dddddddddddddddde±x"
  s.digits[0] = text[0];
  std::memcpy(s.digits + 1, text + 2, kMaxDigits - 1);
  s.count = kMaxDigits;
  const int decimalExponent = ParseExponent(text + kMaxDigits + 2, end);
  s.pointPos = decimalExponent + 1;
  if (ExpansionFitsSeventeen(magnitude, decimalExponent)) {
    while (s.count > 0 && s.digits[s.count - 1] == '0') --s.count;
  }
  return s;
}

// A dropped 4 followed by nines up to a final 8 or 9 is the nearest double
// just below a half; it rounds up as the half itself would.
bool IsNearHalf(const DigitString& s, int keep) {
  if (s.digits[keep] != '4' || s.count < keep + 4) return false;
  for (int i = keep + 1; i <= s.count - 3; ++i) {
    if (s.digits[i] != '9') return false;
  }
  return s.digits[s.count - 2] >= '8';
}

// Half-up rounding to `keep` digits (0 <= keep < count); no tie rule.
void RoundHalfUp(DigitString& s, int keep) {
  const bool up = s.digits[keep] >= '5' || IsNearHalf(s, keep);
  s.count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && s.digits[i] == '9') --i;
  if (i >= 0) {
    ++s.digits[i];
    s.count = i + 1;
    return;
  }
  s.digits[0] = '1';
  s.count = 1;
  ++s.pointPos;
}

void RoundToDecimals(DigitString& s, int decimals) {
  const int keep = s.pointPos + decimals;
  if (keep < 0) {
    s.count = 0;
  } else if (keep < s.count) {
    RoundHalfUp(s, keep);
  }
}

std::string Layout(const DigitString& s, bool negative, int decimals) {
  const bool integerPart = s.pointPos > 0 && s.count > 0;
  const int integerDigits = integerPart ? s.pointPos : 1;
  std::string text(static_cast<std::size_t>(negative + integerDigits + 1 + decimals), '0');
  char* out = text.data();
  if (negative) *out++ = '-';
  // Every position the digit string does not reach keeps its "0". The
  // rounding has left no digit beyond the last decimal.
  char* point = out + integerDigits;
  *point = '.';
  if (integerPart) {
    const int inFront = std::min(s.pointPos, s.count);
    std::memcpy(out, s.digits, static_cast<std::size_t>(inFront));
    std::memcpy(point + 1, s.digits + inFront, static_cast<std::size_t>(s.count - inFront));
  } else {
    char* first = point + 1 + std::min(-s.pointPos, decimals);
    std::memcpy(first, s.digits, static_cast<std::size_t>(s.count));
  }
  return text;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return std::signbit(value) ? "-inf" : "inf";
}

}  // namespace

std::string RealToFixedText(double value, int minWidth, int decimals) {
  std::string text;
  if (!std::isfinite(value)) {
    text = NonFiniteText(value);
  } else {
    decimals = std::max(decimals, 0);
    DigitString s = SignificantDigits(std::fabs(value));
    RoundToDecimals(s, decimals);
    text = Layout(s, std::signbit(value), decimals);
  }
  const int width = static_cast<int>(text.size());
  if (width < minWidth) text.insert(0, static_cast<std::size_t>(minWidth - width), ' ');
  return text;
}

}  // namespace zquad
