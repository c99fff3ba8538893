#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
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
      {"", 0.0, 1},      {"+", 0.0, 2},     {"-", 0.0, 2},    {".", 0.0, 0},
      {"-.", -0.0, 0},   {"-0", -0.0, 0},   {"+0", 0.0, 0},   {"000.0", 0.0, 0},
      {"5.", 5, 0},      {".5", 0.5, 0},    {"007", 7, 0},    {"+5", 5, 0},
      {"-5.25", -5.25, 0}, {"--5", 0.0, 2}, {"+-5", 0.0, 2},  {"-+5", 0.0, 2},
      {"++5", 0.0, 2},   {"5-", 0.0, 2},    {"5+", 0.0, 2},   {"1-2", 0.0, 2},
      {"1+2", 0.0, 2},   {"1.2.3", 0.0, 4}, {"-1.2.3", 0.0, 5}, {"12x", 0.0, 3},
      {"-123456789.5", -123456789.5, 0},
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
      {"9776.721767", "9776.721767"},  // the nearest double, 0x40C3185C62DC6E2B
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
  EXPECT_TRUE(SameBits(TextToReal("0.90071992547409930004").value,
                       TextToReal("0.9007199254740993").value));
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
  const std::string nul("1\0" "2", 3);
  EXPECT_EQ(TextToReal(nul).errorPos, 2u);
  EXPECT_EQ(TextToReal("\xff").errorPos, 1u);
  EXPECT_EQ(TextToReal("-\x80").errorPos, 2u);
  EXPECT_EQ(TextToReal("1e5").errorPos, 2u);
  EXPECT_EQ(TextToReal(" 5").errorPos, 1u);
}

}  // namespace
}  // namespace zquad
