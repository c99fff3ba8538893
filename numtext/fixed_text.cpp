#include "numtext/fixed_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numtext/decimal.h"

namespace zquad {

namespace {

constexpr int kSignificant = 17;

// A positive finite magnitude as mantissa · 2^exponent with an odd mantissa.
struct Binary {
  std::uint64_t mantissa;
  int exponent;
};

Binary Decompose(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  Binary b{bits & ((std::uint64_t{1} << 52) - 1), biased == 0 ? -1074 : biased - 1075};
  if (biased != 0) b.mantissa |= std::uint64_t{1} << 52;
  const int trailingBits = std::countr_zero(b.mantissa);
  b.mantissa >>= trailingBits;
  b.exponent += trailingBits;
  return b;
}

constexpr int kPowersOfFiveIn64Bits = 28;
constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kPowersOfFiveIn64Bits> powers{};
  powers[0] = 1;
  for (int k = 1; k < kPowersOfFiveIn64Bits; ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

// The exact expansion as an integer with the number of its digits that stand
// behind the point: m·2^e for e >= 0, and m·2^-k = m·5^k·10^-k otherwise.
struct ExactInteger {
  std::uint64_t digits = 0;
  int behindPoint = 0;
  bool fits = false;  // whether the integer is below 2^64
};

ExactInteger AsExactInteger(Binary b) {
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  if (b.exponent >= 0) {
    if (std::bit_width(b.mantissa) + b.exponent > 64) return {};
    return {b.mantissa << b.exponent, 0, true};
  }
  const int k = -b.exponent;
  if (k >= kPowersOfFiveIn64Bits || b.mantissa > kMax / kPowersOfFive[k]) return {};
  return {b.mantissa * kPowersOfFive[k], k, true};
}

void DropTrailingZeros(Decimal& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// An exact expansion of up to 20 digits, cut to 17 with a rounding half to
// even; one that has no more than 17 significant digits keeps only those.
Decimal FromExactInteger(ExactInteger exact) {
  char text[20];
  const int length = static_cast<int>(std::to_chars(text, text + sizeof text, exact.digits).ptr - text);
  Decimal d;
  d.count = std::min(length, kSignificant);
  std::memcpy(d.digits, text, static_cast<std::size_t>(d.count));
  d.pointPos = length - exact.behindPoint;
  if (length > kSignificant) {
    const char* later = text + kSignificant + 1;
    const char* last = text + length;
    const bool laterNonZero = std::any_of(later, last, [](char c) { return c != '0'; });
    const int next = text[kSignificant] - '0';
    if (next != 0 || laterNonZero) {
      RoundHalfToEven(d, next, laterNonZero);
      return d;
    }
  }
  DropTrailingZeros(d);
  return d;
}

// Number of 5s in the prime factorisation of a non-zero integer.
int FactorsOfFive(std::uint64_t n) {
  int count = 0;
  while (n % 5 == 0) {
    n /= 5;
    ++count;
  }
  return count;
}

int ParseExponent(const char* p, const char* end) {
  assert(*p == '+' || *p == '-');
  const bool negative = *p == '-';
  int exponent = 0;
  for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  return negative ? -exponent : exponent;
}

// 17 significant digits of an expansion too long for 64 bits, rounded half
// to even by the standard library. Such an expansion fits 17 digits only as
// a large integer, m·2^e, whose trailing zeros are the tens in it.
Decimal FromLongExpansion(double magnitude, Binary b) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                 std::chars_format::scientific, kSignificant - 1).ptr;
  // "d.ddddddddddddddddde±x": one digit, the point, 16 digits, the exponent.
  assert(text[1] == '.' && text[kSignificant + 1] == 'e' && end - text >= kSignificant + 4);
  Decimal d;
  d.digits[0] = text[0];
  std::memcpy(d.digits + 1, text + 2, kSignificant - 1);
  d.count = kSignificant;
  const int decimalExponent = ParseExponent(text + kSignificant + 2, end);
  d.pointPos = decimalExponent + 1;
  if (b.exponent >= 0 && d.digits[kSignificant - 1] == '0') {
    const int trailingZeros = std::min(b.exponent, FactorsOfFive(b.mantissa));
    if (decimalExponent + 1 - trailingZeros <= kSignificant) DropTrailingZeros(d);
  }
  return d;
}

// 17 significant digits of the exact expansion, rounded half to even; an
// expansion that is shorter keeps only its own digits.
Decimal SignificantDigits(double magnitude) {
  if (magnitude == 0.0) return {};
  const Binary b = Decompose(magnitude);
  const ExactInteger exact = AsExactInteger(b);
  return exact.fits ? FromExactInteger(exact) : FromLongExpansion(magnitude, b);
}

// A dropped 4 followed by nines up to a final 8 or 9 is the nearest double
// just below a half; it rounds up as the half itself would.
bool IsNearHalf(const Decimal& d, int keep) {
  if (d.digits[keep] != '4' || d.count < keep + 4) return false;
  for (int i = keep + 1; i <= d.count - 3; ++i) {
    if (d.digits[i] != '9') return false;
  }
  return d.digits[d.count - 2] >= '8';
}

// Half-up rounding to `keep` digits; no tie rule.
void RoundHalfUp(Decimal& d, int keep) {
  assert(keep >= 0 && keep < d.count);
  const bool up = d.digits[keep] >= '5' || IsNearHalf(d, keep);
  d.count = keep;
  if (up) AddOneInLastPlace(d);
}

void RoundToDecimals(Decimal& d, int decimals) {
  const std::int64_t keep = d.pointPos + decimals;
  if (keep < 0) {
    d.count = 0;
  } else if (keep < d.count) {
    RoundHalfUp(d, static_cast<int>(keep));
  }
}

std::string Layout(const Decimal& d, bool negative, int decimals) {
  // The rounding has left no digit beyond the last decimal.
  assert(d.count == 0 || d.pointPos + decimals >= d.count);
  const bool integerPart = d.pointPos > 0 && d.count > 0;
  const int integerDigits = integerPart ? static_cast<int>(d.pointPos) : 1;
  std::string text(static_cast<std::size_t>(negative + integerDigits + 1 + decimals), '0');
  char* out = text.data();
  if (negative) *out++ = '-';
  // Every position the digits do not reach keeps its "0".
  char* point = out + integerDigits;
  *point = '.';
  if (integerPart) {
    const int inFront = std::min(integerDigits, d.count);
    std::memcpy(out, d.digits, static_cast<std::size_t>(inFront));
    std::memcpy(point + 1, d.digits + inFront, static_cast<std::size_t>(d.count - inFront));
  } else {
    char* first = point + 1 + std::min(static_cast<int>(-d.pointPos), decimals);
    std::memcpy(first, d.digits, static_cast<std::size_t>(d.count));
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
    Decimal d = SignificantDigits(std::fabs(value));
    RoundToDecimals(d, decimals);
    text = Layout(d, std::signbit(value), decimals);
  }
  const int width = static_cast<int>(text.size());
  if (width < minWidth) text.insert(0, static_cast<std::size_t>(minWidth - width), ' ');
  return text;
}

}  // namespace zquad
