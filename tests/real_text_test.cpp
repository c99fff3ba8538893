#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "bits.h"
#include "numtext/real_text.h"

namespace zquad {
namespace {

using testing::SameBits;

struct ReadCase {
  std::string text;
  double value;
  std::size_t errorPos;
};

TEST(TextToReal, SignsZerosAndErrors) {
  const ReadCase cases[] = {
      {"", 0.0, 1},    {"+", 0.0, 2},     {"-", 0.0, 2},       {".", 0.0, 0},   {"-.", -0.0, 0},
      {"-0", -0.0, 0}, {"+0", 0.0, 0},    {"000.0", 0.0, 0},   {"5.", 5, 0},    {".5", 0.5, 0},
      {"007", 7, 0},   {"+5", 5, 0},      {"-5.25", -5.25, 0}, {"--5", 0.0, 2}, {"+-5", 0.0, 2},
      {"-+5", 0.0, 2}, {"++5", 0.0, 2},   {"5-", 0.0, 2},      {"5+", 0.0, 2},  {"1-2", 0.0, 2},
      {"1+2", 0.0, 2}, {"1.2.3", 0.0, 4}, {"-1.2.3", 0.0, 5},  {"12x", 0.0, 3}, {"-123456789.5", -123456789.5, 0},
  };
  for (const auto& c : cases) {
    const TextReal r = TextToReal(c.text);
    EXPECT_TRUE(SameBits(r.value, c.value)) << '"' << c.text << '"';
    EXPECT_EQ(r.errorPos, c.errorPos) << '"' << c.text << '"';
  }
}

// The standard library's correctly rounded reading of a decimal text.
double Nearest(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(TextToReal, NearestDoubleOfNineteenDigits) {
  const struct {
    std::string text, equivalent;
  } cases[] = {
      {"0.1", "0.1"},
      {"9776.721767", "9776.721767"},    // the nearest double, 0x40C3185C62DC6E2B
      {"99999999999999999999", "1e20"},  // 20 nines round up into a new digit
      {"0.000000000000000000000000000001234", "1.234e-30"},
      {"00012345678901234567890", "12345678901234567890"},
      // 20th digit below, at and above 5: half to even on the 19th digit.
      {"1234567890123456788.4", "1234567890123456788"},
      {"12345678901234567885", "12345678901234567880"},
      {"12345678901234567895", "12345678901234567900"},
      {"123456789012345678850001", "123456789012345678900000"},
      {"1234567890123456788.6", "1234567890123456789"},
      // A later non-zero digit breaks the tie upward.
      {"1.0000000000000000005000000001", "1.000000000000000001"},
      {"1.000000000000000000500000000", "1"},
      // The point right behind the 19th digit: the 20th still rounds them, up
      // to the halfway point between two doubles and on to the even one.
      {"4611686018427389439.9", "4611686018427389440"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(TextToReal(c.text).value, Nearest(c.equivalent))) << c.text;
  }
  EXPECT_EQ(testing::Bits(TextToReal("9776.721767").value), 0x40C3185C62DC6E2Bu);
}

// Digits beyond the 19th only round: texts that agree in their rounded 19
// digits read alike, even where the full decimal would round differently.
TEST(TextToReal, OnlyNineteenDigitsCount) {
  const std::string nineteen = "9007199254740993000";  // 2^53 + 1, followed by zeros
  EXPECT_TRUE(SameBits(TextToReal(nineteen + "4").value, TextToReal(nineteen + "0").value));
  EXPECT_TRUE(SameBits(TextToReal("0.90071992547409930004").value, TextToReal("0.9007199254740993").value));
}

// Up to 19 characters behind the sign the digits are read as one integer:
// exactly up to 2^53, through the standard library beyond.
TEST(TextToReal, ShortTextsReadAsTheNearestDouble) {
  const std::string texts[] = {
      "9007199254740992",    "9007199254740993",    ".9007199254740993",   "9007199254740995",
      "9999999999999999999", ".000000000000000001", "123456789012345678.", "4.9406564584124654",
      "0.30000000000000004", "1844674407370955161", "000000000000000005",  "7.0",
  };
  for (const auto& text : texts) {
    EXPECT_TRUE(SameBits(TextToReal(text).value, Nearest(text))) << text;
    EXPECT_TRUE(SameBits(TextToReal("-" + text).value, -Nearest(text))) << text;
  }
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const auto length = static_cast<std::size_t>(1 + (state >> 59) % 19);
    std::string text = std::to_string(state >> 1).substr(0, length);
    const auto point = static_cast<std::size_t>((state >> 40) % (length + 2));
    if (point < length) text[point] = '.';  // otherwise no point
    ASSERT_TRUE(SameBits(TextToReal(text).value, Nearest(text))) << text;
  }
}

// Leading zeros move a text from the short reading to the long one; they
// change nothing but the position of an error.
TEST(TextToReal, LeadingZerosChangeOnlyTheErrorPosition) {
  const std::string zeros(30, '0');
  const std::string rests[] = {"5",
                               "5.25",
                               ".5",
                               ".",
                               "0",
                               "9776.721767",
                               "0.1",
                               "1234567890123456789",
                               "9007199254740993",
                               "1.2.3",
                               "5-",
                               "1+2",
                               "12x",
                               "1e5",
                               "0.5.",
                               "99999999999999999999"};
  for (const std::string sign : {"", "-", "+"}) {
    for (const auto& rest : rests) {
      const TextReal plain = TextToReal(sign + rest);
      const TextReal padded = TextToReal(sign + zeros + rest);
      EXPECT_TRUE(SameBits(padded.value, plain.value)) << sign + rest;
      EXPECT_EQ(padded.errorPos, plain.errorPos == 0 ? 0 : plain.errorPos + zeros.size()) << sign + rest;
    }
  }
}

// Runs of digits are checked several bytes at once: a byte that breaks one
// is found wherever it stands, the neighbours of the digits in ASCII and the
// bytes that overflow when added to included.
TEST(TextToReal, TheFirstByteThatBreaksARunIsFound) {
  for (const std::size_t length : {12u, 40u}) {
    for (const char bad : {'/', ':', '-', '+', 'e', '\0', '\xfa', '\xff'}) {
      for (std::size_t pos = 0; pos < length; ++pos) {
        if (pos == 0 && (bad == '-' || bad == '+')) continue;  // a sign in front belongs there
        std::string text(length, '7');
        text[pos] = bad;
        const TextReal r = TextToReal(text);
        ASSERT_EQ(r.errorPos, pos + 1) << length << " digits, byte " << int(bad) << " at " << pos;
        ASSERT_TRUE(SameBits(r.value, 0.0));
      }
    }
  }
  std::string twoPoints(40, '7');
  twoPoints[3] = twoPoints[30] = '.';
  EXPECT_EQ(TextToReal(twoPoints).errorPos, 31u);
}

// A typed entry's comma is its point: read with ',' for the point, a text
// reads as its twin with '.' does, on the short and the long reading alike,
// and a '.' is then a byte that does not fit.
TEST(TextToReal, ACommaForThePoint) {
  const std::string texts[] = {
      "1.5",
      "-.5",
      "5.",
      "-0.0",
      ".",
      "9007199254740993.5",
      "4611686018427389439.9",
      "0.00000000000000000000012345678901234567",
      "-" + std::string(40, '9') + ".5",
      "1.2.3",
      "12.x",
      "1.5-",
      "--.5",
  };
  for (const std::string& text : texts) {
    std::string comma = text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    const TextReal point = TextToReal(text), read = TextToReal(comma, ',');
    EXPECT_TRUE(SameBits(read.value, point.value)) << comma;
    EXPECT_EQ(read.errorPos, point.errorPos) << comma;
  }
  EXPECT_EQ(TextToReal("1.5", ',').errorPos, 2u);
  EXPECT_EQ(TextToReal(std::string(30, '1') + ".5", ',').errorPos, 31u);
  EXPECT_EQ(TextToReal("1,5").errorPos, 2u);
}

TEST(TextToReal, BeyondTheDoubleRange) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(SameBits(TextToReal("1" + std::string(400, '0')).value, inf));
  EXPECT_TRUE(SameBits(TextToReal("-1" + std::string(400, '0')).value, -inf));
  EXPECT_TRUE(SameBits(TextToReal("." + std::string(400, '0') + "1").value, 0.0));
  EXPECT_TRUE(SameBits(TextToReal("-." + std::string(400, '0') + "1").value, -0.0));
  // 255 digits, the longest entry, stay in range.
  EXPECT_TRUE(std::isfinite(TextToReal(std::string(255, '9')).value));
  EXPECT_GT(TextToReal("." + std::string(253, '0') + "1").value, 0.0);
}

TEST(TextToReal, AnyBytesGiveAnErrorPosition) {
  const std::string nul(
      "1\0"
      "2",
      3);
  EXPECT_EQ(TextToReal(nul).errorPos, 2u);
  EXPECT_EQ(TextToReal("\xff").errorPos, 1u);
  EXPECT_EQ(TextToReal("-\x80").errorPos, 2u);
  EXPECT_EQ(TextToReal("1e5").errorPos, 2u);
  EXPECT_EQ(TextToReal(" 5").errorPos, 1u);
}

}  // namespace
}  // namespace zquad
