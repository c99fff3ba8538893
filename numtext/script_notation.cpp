#include "numtext/script_notation.h"

#include <charconv>
#include <cstdint>

#include "numtext/decimal.h"

namespace zquad {

namespace {

constexpr int kHeldDigits = 19;
constexpr std::uint64_t kTenToTheNineteen = 10'000'000'000'000'000'000u;
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;
// Far beyond every double's power of ten, so that a capped exponent is
// refused as the written one would be; it keeps the sums within 64 bits.
constexpr std::int64_t kExponentCap = 1'000'000;
// A value below 10^-330 rounds to zero, one at or above 10^310 to infinity.
constexpr std::int64_t kLowestMagnitude = -330, kHighestMagnitude = 310;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsPoint(char c) { return c == '.' || c == ','; }
bool IsUnit(char c) { return c == 'i' || c == 'j'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What stands between `at` and `end`, read from the front.
struct Cursor {
  const char* at;
  const char* end;
  bool AtEnd() const { return at == end; }
  bool Next(bool (*is)(char)) const { return at != end && is(*at); }
};

// The significant digits of a mantissa: the first 19 held as an integer,
// `scale` the power of ten of the last one held.
struct Digits {
  std::uint64_t held = 0;
  int count = 0;
  int dropped = -1;  // the first digit not held
  bool laterNonZero = false;
  std::int64_t scale = 0;
  bool any = false;  // whether a digit was written at all
};

void TakeDigit(Digits& d, int digit, bool behindPoint) {
  d.any = true;
  if (d.count == 0 && digit == 0) {
    d.scale -= behindPoint;
  } else if (d.count < kHeldDigits) {
    d.held = d.held * 10 + static_cast<unsigned>(digit);
    ++d.count;
    d.scale -= behindPoint;
  } else {
    if (d.dropped < 0) {
      d.dropped = digit;
    } else {
      d.laterNonZero |= digit != 0;
    }
    d.scale += !behindPoint;
  }
}

void ReadRun(Cursor& c, Digits& d, bool behindPoint) {
  for (; c.Next(IsDigit); ++c.at) TakeDigit(d, *c.at - '0', behindPoint);
}

// The digits dropped round those held half to even.
void RoundHeld(Digits& d) {
  if (d.dropped < 0) return;
  if (d.dropped > 5 || (d.dropped == 5 && (d.laterNonZero || d.held % 2 == 1))) ++d.held;
  if (d.held == kTenToTheNineteen) {
    d.held /= 10;
    ++d.scale;
  }
}

// "e", an optional sign and digits; false where the digits are missing.
bool ReadExponent(Cursor& c, std::int64_t& exponent) {
  ++c.at;
  bool negative = false;
  if (c.Next(IsSign)) negative = *c.at++ == '-';
  if (!c.Next(IsDigit)) return false;
  std::int64_t value = 0;
  for (; c.Next(IsDigit); ++c.at) value = value < kExponentCap ? value * 10 + (*c.at - '0') : kExponentCap;
  exponent = negative ? -value : value;
  return true;
}

struct Magnitude {
  double value = 0.0;
  Refusal refusal = Refusal::kNone;
};

// held · 10^scale, correctly rounded: in one exact operation where both are
// exact doubles, otherwise by the standard library.
Magnitude Scaled(const Digits& d) {
  if (d.held == 0) return {};
  const std::int64_t magnitude = d.scale + d.count;
  if (magnitude > kHighestMagnitude) return {0.0, Refusal::kBeyondRange};
  if (magnitude < kLowestMagnitude) return {0.0, Refusal::kRoundsToZero};
  if (d.held <= kExactIntegers && d.scale >= -(kExactPowersOfTen - 1) && d.scale <= kExactPowersOfTen - 1) {
    // Converted as a signed integer, which a 32-bit x86 build does without
    // an x87 addition.
    const auto exact = static_cast<double>(static_cast<std::int64_t>(d.held));
    const double power = kPowersOfTen[static_cast<std::size_t>(d.scale < 0 ? -d.scale : d.scale)];
    return {d.scale < 0 ? exact / power : exact * power};
  }
  char text[48];
  char* end = std::to_chars(text, text + sizeof text, d.held).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, d.scale).ptr;
  Magnitude m;
  if (std::from_chars(text, end, m.value).ec == std::errc::result_out_of_range) {
    m = {0.0, magnitude > 0 ? Refusal::kBeyondRange : Refusal::kRoundsToZero};
  }
  return m;
}

// Whether the letters from `at` on spell `word`, maybe followed by a unit,
// in any case, up to the next byte that is no letter.
bool SpellsWord(Cursor c, std::string_view word) {
  for (const char letter : word) {
    if (c.AtEnd() || Lower(*c.at) != letter) return false;
    ++c.at;
  }
  if (c.Next(IsUnit)) ++c.at;
  return c.AtEnd() || !((Lower(*c.at) >= 'a' && Lower(*c.at) <= 'z'));
}

// What other programs write where a number should stand, and is no number
// the notation takes.
Refusal ForeignNumber(Cursor c) {
  if (SpellsWord(c, "infinity") || SpellsWord(c, "inf")) return Refusal::kInfinity;
  if (SpellsWord(c, "nan")) return Refusal::kNotANumber;
  if (c.end - c.at >= 2 && c.at[0] == '0' && Lower(c.at[1]) == 'x') return Refusal::kHexadecimal;
  return Refusal::kNone;
}

// One signed term: a real, or an imaginary part with its unit.
struct Term {
  double value = 0.0;
  bool imaginary = false;
  Refusal syntax = Refusal::kNone;  // the grammar's verdict
  Refusal range = Refusal::kNone;   // the value's, where the grammar takes it
};

Term Refused(Refusal why) {
  Term term;
  term.syntax = why;
  return term;
}

Term ReadTerm(Cursor& c, bool signRequired) {
  bool negative = false;
  if (c.Next(IsSign)) {
    negative = *c.at++ == '-';
  } else if (signRequired) {
    return Refused(Refusal::kNotNotation);
  }
  if (const Refusal foreign = ForeignNumber(c); foreign != Refusal::kNone) return Refused(foreign);
  Digits digits;
  ReadRun(c, digits, false);
  const bool point = c.Next(IsPoint);
  if (point) {
    ++c.at;
    ReadRun(c, digits, true);
  }
  if (point && !digits.any) return Refused(Refusal::kNotNotation);
  if (digits.any && c.at != c.end && (*c.at == 'e' || *c.at == 'E')) {
    std::int64_t exponent = 0;
    if (!ReadExponent(c, exponent)) return Refused(Refusal::kNotNotation);
    digits.scale += exponent;
  }
  Term term;
  term.imaginary = c.Next(IsUnit);
  c.at += term.imaginary;
  if (!digits.any && !term.imaginary) return Refused(Refusal::kNotNotation);
  Magnitude magnitude{1.0};
  if (digits.any) {
    RoundHeld(digits);
    magnitude = Scaled(digits);
  }
  term.value = negative ? -magnitude.value : magnitude.value;
  term.range = magnitude.refusal;
  return term;
}

EntryReading Refusing(Refusal why) { return {{}, why}; }

EntryReading ReadComplex(Cursor c) {
  const Term first = ReadTerm(c, false);
  if (first.syntax != Refusal::kNone) return Refusing(first.syntax);
  if (c.AtEnd()) {
    if (first.range != Refusal::kNone) return Refusing(first.range);
    return {first.imaginary ? Complex{0.0, first.value} : Complex{first.value, 0.0}};
  }
  if (first.imaginary) return Refusing(Refusal::kNotNotation);
  const Term second = ReadTerm(c, true);
  if (second.syntax != Refusal::kNone) return Refusing(second.syntax);
  if (!second.imaginary || !c.AtEnd()) return Refusing(Refusal::kNotNotation);
  if (first.range != Refusal::kNone) return Refusing(first.range);
  if (second.range != Refusal::kNone) return Refusing(second.range);
  return {{first.value, second.value}};
}

}  // namespace

EntryReading ReadScriptForms(std::string_view text) {
  Cursor c{text.data(), text.data() + text.size()};
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    ++c.at;
    --c.end;
  }
  return ReadComplex(c);
}

}  // namespace zquad
