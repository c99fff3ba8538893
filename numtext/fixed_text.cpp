#include "numtext/fixed_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "numtext/decimal.h"

namespace zquad {

namespace {

constexpr int kSignificant = 17;
// Seven decimals of the largest double, with room to spare.
constexpr std::size_t kTypicalCapacity = 400;

// Where the rules of this writer give the correctly rounded text, which
// integer arithmetic on the scaled magnitude gives much faster:
// - an integer below 2^53 has at most 16 digits and nothing to round;
// - below 10^13 units of the last decimal, the magnitude scaled to those
//   units is off by at most 2^-53 · 10^13 < 0.0012 of a unit, 17 significant
//   digits reach at least four digits beyond the last decimal, so they are
//   off by at most 0.00005 of a unit, and the near-half rule looks only at
//   tails of at least 0.498 of a unit. A tail more than 0.01 away from a
//   half rounds the same way under both rules of this writer as under a
//   correct rounding of the value itself.
constexpr double kExactIntegers = 0x1p53;
constexpr double kScaledLimit = 1e13;
constexpr double kHalfMargin = 0.01;

// Below 2^53 a non-negative double's integer part is its truncation, which
// is quicker than a floor.
double WholePart(double magnitude) { return static_cast<double>(static_cast<std::int64_t>(magnitude)); }

constexpr auto kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// The digits in front of the point and behind it, as integers.
struct FixedParts {
  std::uint64_t integer = 0, fraction = 0;
};

// Where the bounds above hold, the magnitude scaled to units of the last
// decimal and rounded to the nearest integer is the correctly rounded text
// without its point: the double product is within 0.0012 of a unit of the
// exact one, and neither lies near a half. Nothing where they do not hold.
std::optional<FixedParts> CorrectlyRoundedParts(double magnitude, int decimals) {
  // With no decimals the text still ends in a point; those few take the
  // long way.
  if (decimals < 1 || decimals >= kExactPowersOfTen) return std::nullopt;
  if (magnitude < kExactIntegers && magnitude == WholePart(magnitude)) {
    return FixedParts{static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude)), 0};
  }
  const double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(decimals)];
  if (!(scaled < kScaledLimit)) return std::nullopt;
  // Signed conversions only: a 32-bit x86 build converts unsigned 64-bit
  // integers with an x87 addition.
  const auto whole = static_cast<std::int64_t>(scaled);
  const double tail = scaled - static_cast<double>(whole);
  if (!(std::fabs(tail - 0.5) > kHalfMargin)) return std::nullopt;
  const auto units = static_cast<std::uint64_t>(whole) + (tail > 0.5);
  // The usual seven decimals split off by a constant; fewer than 10^13 units
  // leave no integer digit past 19.
  constexpr std::uint64_t kSevenDecimals = 10'000'000;
  if (decimals == 7) return FixedParts{units / kSevenDecimals, units % kSevenDecimals};
  const auto place = static_cast<std::size_t>(decimals);
  if (place >= kIntegerPowersOfTen.size()) return FixedParts{0, units};
  return FixedParts{units / kIntegerPowersOfTen[place], units % kIntegerPowersOfTen[place]};
}

// "00" to "99", so that the digits go out two at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

template <typename Unsigned>
char* WriteDigitsOf(char* out, Unsigned n, int count) {
  char* end = out + count;
  char* p = end;
  for (; count >= 2; count -= 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * static_cast<std::size_t>(n % 100)], 2);
    n /= 100;
  }
  if (count == 1) *--p = static_cast<char>('0' + n % 10);
  return end;
}

// Writes the last `count` digits of n, zeros in front; gives the end. The
// usual numbers fit in 32 bits, whose divisions by constants are cheaper.
char* WriteDigits(char* out, std::uint64_t n, int count) {
  if (n <= UINT32_MAX) return WriteDigitsOf(out, static_cast<std::uint32_t>(n), count);
  return WriteDigitsOf(out, n, count);
}

// The usual seven decimals, with no loop.
char* WriteSevenDigits(char* out, std::uint32_t n) {
  const std::uint32_t rest = n % 100'000, last = rest % 1'000;
  std::memcpy(out, &kDigitPairs[2 * std::size_t{n / 100'000}], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * std::size_t{rest / 1'000}], 2);
  std::memcpy(out + 4, &kDigitPairs[2 * std::size_t{last / 10}], 2);
  out[6] = static_cast<char>('0' + last % 10);
  return out + 7;
}

char* WriteFraction(char* out, std::uint64_t fraction, int decimals) {
  if (decimals == 7) return WriteSevenDigits(out, static_cast<std::uint32_t>(fraction));
  return WriteDigits(out, fraction, decimals);
}

int DigitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kIntegerPowersOfTen[static_cast<std::size_t>(count)]) ++count;
  return count;
}

// The integer digits, with no leading zero; most integer parts are below 10.
char* WriteInteger(char* out, std::uint64_t n) {
  if (n < 10) {
    *out = static_cast<char>('0' + n);
    return out + 1;
  }
  return WriteDigits(out, n, DigitCount(n));
}

char* CorrectlyRounded(char* out, bool negative, FixedParts parts, int decimals) {
  if (negative) *out++ = '-';
  out = WriteInteger(out, parts.integer);
  *out++ = '.';
  return WriteFraction(out, parts.fraction, decimals);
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
    return integerDigits - binaryExponent <= kSignificant;
  }
  const int trailingZeros = std::min(binaryExponent, FactorsOfFive(mantissa));
  return integerDigits - trailingZeros <= kSignificant;
}

int ParseExponent(const char* p, const char* end) {
  assert(p < end && (*p == '+' || *p == '-'));
  const bool negative = *p == '-';
  int exponent = 0;
  for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  return negative ? -exponent : exponent;
}

// 17 significant digits of the exact expansion, rounded half to even; an
// expansion that is shorter keeps only its own digits.
Decimal SignificantDigits(double magnitude) {
  Decimal d;
  if (magnitude == 0.0) return d;
  char text[32];
  const auto end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kSignificant - 1).ptr;
  // "d.dddddddddddddddde±x": one digit, the point, 16 digits, the exponent.
  assert(text[1] == '.' && text[kSignificant + 1] == 'e' && end - text >= kSignificant + 4);
  d.digits[0] = text[0];
  std::memcpy(d.digits + 1, text + 2, kSignificant - 1);
  d.count = kSignificant;
  const int decimalExponent = ParseExponent(text + kSignificant + 2, end);
  d.pointPos = decimalExponent + 1;
  if (ExpansionFitsSeventeen(magnitude, decimalExponent)) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  }
  return d;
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

char* Layout(char* out, const Decimal& d, bool negative, int decimals) {
  // The rounding has left no digit beyond the last decimal.
  assert(d.count == 0 || d.pointPos + decimals >= d.count);
  const bool integerPart = d.pointPos > 0 && d.count > 0;
  const int integerDigits = integerPart ? static_cast<int>(d.pointPos) : 1;
  if (negative) *out++ = '-';
  // Every position the digits do not reach holds a "0".
  const int length = integerDigits + 1 + decimals;
  std::memset(out, '0', static_cast<std::size_t>(length));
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
  return out + length;
}

// The rules of this writer: 17 significant digits, then half up at the
// last decimal.
char* DigitRounded(char* out, double value, int decimals) {
  Decimal d = SignificantDigits(std::fabs(value));
  RoundToDecimals(d, decimals);
  return Layout(out, d, std::signbit(value), decimals);
}

char* NonFiniteText(char* out, double value) {
  const std::string_view text =
      std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (std::signbit(value) ? "-inf" : "inf");
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

char* WriteFixedText(char* out, double value, int decimals) {
  decimals = std::max(decimals, 0);
  if (!std::isfinite(value)) return NonFiniteText(out, value);
  if (const std::optional<FixedParts> parts = CorrectlyRoundedParts(std::fabs(value), decimals)) {
    return CorrectlyRounded(out, std::signbit(value), *parts, decimals);
  }
  return DigitRounded(out, value, decimals);
}

// A finite value's text always holds a point, so the integer digits stay.
char* WriteTrimmedFixedText(char* out, double value, int decimals) {
  char* end = WriteFixedText(out, value, decimals);
  if (!std::isfinite(value)) return end;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

std::string RealToFixedText(double value, int minWidth, int decimals) {
  std::string text;
  AppendFixedText(text, value, minWidth, decimals);
  return text;
}

void AppendFixedText(std::string& text, double value, int minWidth, int decimals) {
  // Most texts are made on the stack and then copied once.
  char stack[kTypicalCapacity];
  std::string large;
  const std::size_t capacity = FixedTextCapacity(decimals);
  if (capacity > sizeof stack) large.resize(capacity);
  char* const begin = capacity > sizeof stack ? large.data() : stack;
  const auto width = static_cast<std::size_t>(WriteFixedText(begin, value, decimals) - begin);
  const auto wanted = static_cast<std::size_t>(std::max(minWidth, 0));
  if (width < wanted) text.append(wanted - width, ' ');
  text.append(begin, width);
}

}  // namespace zquad
