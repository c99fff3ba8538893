#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "bits.h"
#include "numtext/entry.h"
#include "numtext/real_text.h"
#include "reference_notation.h"

namespace zquad {
namespace {

using testing::SameBits;

EntryReading Script(const std::string& text) { return ReadEntry(text, Notation::kScript); }

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiniest = std::numeric_limits<double>::denorm_min();

// The numbers of other programs, each to its double; the compiler reads the
// expected literals correctly rounded.
TEST(ScriptNotation, NumbersAsProgramsPrintThem) {
  const struct {
    std::string text;
    Complex value;
  } cases[] = {
      {"7.243401378726035e-05", {7.243401378726035e-05, 0}},  // Python's repr
      {"1.12276e+06", {1.12276e+06, 0}},                      // %g
      {"2.500000000000000000e+00", {2.5, 0}},                 // %.18e
      {"-1.234567890123456789e-300", {-1.234567890123456789e-300, 0}},
      {"1E3", {1000, 0}},
      {"6.02E+23", {6.02e23, 0}},
      {"-1.5e3", {-1500, 0}},
      {"1,5e3", {1500, 0}},
      {"1e0000000000000000000000000005", {1e5, 0}},
      // Beyond 10^22, where the integer takes the surplus and stays exact.
      {"14201e22", {14201e22, 0}},
      {"2.548260480953264e+29", {2.548260480953264e+29, 0}},
      {"9.007199254740991e37", {9.007199254740991e37, 0}},
      {"1e23", {1e23, 0}},
      {"1.2345678901234567e-40", {1.2345678901234567e-40, 0}},
      {"5.e-1", {0.5, 0}},
      {".5E1", {5, 0}},
      {"+1e+0", {1, 0}},
      {"2j", {0, 2}},
      {"-2.5e-3j", {0, -2.5e-3}},
      {"j", {0, 1}},
      {"-j", {0, -1}},
      {"1+j", {1, 1}},
      {"1+2j", {1, 2}},
      {"(1+2j)", {1, 2}},
      {"(-0-1j)", {-0.0, -1}},
      {"(1.5+2.5j)", {1.5, 2.5}},
      {"1.5+2.5i", {1.5, 2.5}},
      {"1,5-2,5i", {1.5, -2.5}},
      {"1e3-1e-3i", {1000, -1e-3}},
      {"(5-0j)", {5, -0.0}},
      {"(3)", {3, 0}},
      {"(2j)", {0, 2}},
      {"-0e5", {-0.0, 0}},
      {"0e999999", {0, 0}},
      {"-0j", {0, -0.0}},
      {"1.7976931348623157e308", {kMax, 0}},
      {"4.9406564584124654e-324", {kTiniest, 0}},
      {"2.4703282292062328e-324j", {0, kTiniest}},  // just above half the tiniest: up to it
      {"2.2250738585072011e-308", {2.2250738585072011e-308, 0}},
  };
  for (const auto& c : cases) {
    const EntryReading read = Script(c.text);
    EXPECT_EQ(read.refusal, Refusal::kNone) << c.text;
    EXPECT_TRUE(SameBits(read.value, c.value)) << c.text;
    // None of them is an entry.
    EXPECT_EQ(ReadEntry(c.text).refusal, Refusal::kNotNotation) << c.text;
  }
}

TEST(ScriptNotation, RefusalsSayWhy) {
  const struct {
    std::string text;
    Refusal why;
  } cases[] = {
      {"inf", Refusal::kInfinity},
      {"-inf", Refusal::kInfinity},
      {"+Infinity", Refusal::kInfinity},
      {"INF", Refusal::kInfinity},
      {"infj", Refusal::kInfinity},
      {"1+infj", Refusal::kInfinity},
      {"(-inf-infj)", Refusal::kInfinity},
      {"nan", Refusal::kNotANumber},
      {"-nan", Refusal::kNotANumber},
      {"NaN", Refusal::kNotANumber},
      {"(nan+nanj)", Refusal::kNotANumber},
      {"0x1p3", Refusal::kHexadecimal},
      {"-0X1.8P1", Refusal::kHexadecimal},
      {"1+0x1j", Refusal::kHexadecimal},
      {"1e999", Refusal::kBeyondRange},
      {"-1e999", Refusal::kBeyondRange},
      {"1.7976931348623159e308", Refusal::kBeyondRange},
      {"1+1e309j", Refusal::kBeyondRange},
      {"1e99999999999999999999999", Refusal::kBeyondRange},
      {"1e-999", Refusal::kRoundsToZero},
      {"-2e-324", Refusal::kRoundsToZero},
      {"(1e-400+1j)", Refusal::kRoundsToZero},
      {"1e-99999999999999999999999j", Refusal::kRoundsToZero},
      {"information", Refusal::kNotNotation},
      {"nano", Refusal::kNotNotation},
      {"1e", Refusal::kNotNotation},
      {"1e+", Refusal::kNotNotation},
      {"e5", Refusal::kNotNotation},
      {".e5", Refusal::kNotNotation},
      {"1e5.5", Refusal::kNotNotation},
      {"1ee5", Refusal::kNotNotation},
      {"1.2.3", Refusal::kNotNotation},
      {"1..5", Refusal::kNotNotation},
      {"2j+3", Refusal::kNotNotation},
      {"1jj", Refusal::kNotNotation},
      {"1J", Refusal::kNotNotation},
      {"1+2e3", Refusal::kNotNotation},
      {"1+-2j", Refusal::kNotNotation},
      {"(1+2j", Refusal::kNotNotation},
      {"1+2j)", Refusal::kNotNotation},
      {"()", Refusal::kNotNotation},
      {"((1))", Refusal::kNotNotation},
      {"( 1)", Refusal::kNotNotation},
      {"1 ", Refusal::kNotNotation},
      {"\xe2\x88\x92"
       "3",
       Refusal::kNotNotation},
      {"1+2+3j", Refusal::kNotNotation},
      {"1+.j", Refusal::kNotNotation},
  };
  for (const auto& c : cases) {
    const EntryReading read = Script(c.text);
    EXPECT_EQ(read.refusal, c.why) << c.text << ": " << RefusalWords(read.refusal);
    EXPECT_TRUE(SameBits(read.value, Complex{0, 0})) << c.text;
    EXPECT_FALSE(EntryValue(c.text, Notation::kScript)) << c.text;
  }
}

// Every entry, the odd ones included, has in the script notation the value
// the entry notation gives it; what the entry notation refuses stays refused
// there.
TEST(ScriptNotation, EveryEntryKeepsItsValue) {
  const std::string entries[] = {
      "3-2i",
      "4.5",
      "1,5",
      "i",
      "-i",
      "+i",
      "2+i",
      "-2-i",
      "+3+4i",
      "-1-2i",
      "1,5-2i",
      "",
      "+-5i",
      "--5",
      "3-4",
      "1-2+3i",
      "--i",
      "+-i",
      "+",
      "-",
      ".",
      "-.",
      "-0",
      "-0i",
      "5.",
      ".5",
      ".5i",
      "007",
      "-0.6981597845106325",
      "1+2",
      "-.i",
      "+.i",
      "3+0,5i",
  };
  for (const std::string& entry : entries) {
    ASSERT_TRUE(IsWellFormedEntry(NormaliseEntry(entry))) << entry;
    const EntryReading typed = ReadEntry(entry), script = Script(entry);
    ASSERT_EQ(typed.refusal, Refusal::kNone) << entry;
    EXPECT_EQ(script.refusal, Refusal::kNone) << entry;
    EXPECT_TRUE(SameBits(script.value, typed.value)) << '"' << entry << '"';
    EXPECT_TRUE(SameBits(script.value, ParseComplex(NormaliseEntry(entry)))) << '"' << entry << '"';
  }
  for (const std::string entry : {"1e5", "2i+3", "ii", "3I", "1+2+3i", "..5", " 5"}) {
    EXPECT_FALSE(EntryValue(entry)) << entry;
  }
}

// Random texts over the entry's bytes: whatever the entry notation accepts,
// the script notation reads alike.
TEST(ScriptNotation, RandomEntriesReadAlike) {
  std::mt19937_64 random(34);
  const char bytes[] = "0123456789+-.,i";
  int accepted = 0;
  for (int k = 0; k < 100000; ++k) {
    std::string text(static_cast<std::size_t>(random() % 12), ' ');
    for (char& c : text) c = bytes[random() % (sizeof bytes - 1)];
    const EntryReading typed = ReadEntry(text);
    if (typed.refusal != Refusal::kNone) continue;
    ++accepted;
    const EntryReading script = Script(text);
    ASSERT_EQ(script.refusal, Refusal::kNone) << text;
    ASSERT_TRUE(SameBits(script.value, typed.value)) << '"' << text << '"';
  }
  EXPECT_GT(accepted, 1000);
}

// An exponent moves the point and nothing else: the digits with the point
// moved, written out in full, read alike as an entry, the 19-digit rule and
// its rounding included.
TEST(ScriptNotation, AnExponentOnlyMovesThePoint) {
  std::mt19937_64 random(19);
  for (int k = 0; k < 50000; ++k) {
    std::string digits(static_cast<std::size_t>(1 + random() % 30), '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    if (k % 3 == 0 && digits.size() > 20) digits[19] = '5';  // ties at the 20th digit
    const auto point = static_cast<std::int64_t>(random() % (digits.size() + 1));
    const std::int64_t exponent = static_cast<std::int64_t>(random() % 120) - 60;
    // digits[0, point) . digits[point, end) e exponent, and the same with the
    // point moved `exponent` places to the right, zeros padded where needed.
    std::string scripted = digits;
    scripted.insert(static_cast<std::size_t>(point), ".");
    scripted += "e" + std::to_string(exponent);
    std::string plain = std::string(70, '0') + digits + std::string(70, '0');
    plain.insert(static_cast<std::size_t>(70 + point + exponent), ".");
    const double expected = TextToReal(plain).value;
    const EntryReading read = Script(scripted);
    ASSERT_EQ(read.refusal, Refusal::kNone) << scripted;
    ASSERT_TRUE(SameBits(read.value.re, expected)) << scripted << " against " << plain;
    const EntryReading negative = Script("-" + scripted + "j");
    ASSERT_TRUE(SameBits(negative.value.im, -expected)) << scripted;
  }
}

// The length limit holds for every text the grammar takes, in range or not;
// a text in neither notation is refused as that, whatever its length.
TEST(ScriptNotation, FieldsUpToTheLongest) {
  const std::string longest = "1" + std::string(kLongestEntry - 6, '0') + "e-200";
  ASSERT_EQ(longest.size(), kLongestEntry);
  const EntryReading read = Script(longest);
  EXPECT_EQ(read.refusal, Refusal::kNone);
  EXPECT_TRUE(SameBits(read.value.re, 1e48));
  EXPECT_EQ(Script(longest + "0").refusal, Refusal::kTooLong);
  EXPECT_EQ(Script("1" + std::string(300, '0')).refusal, Refusal::kTooLong);
  EXPECT_EQ(Script("(1" + std::string(300, '0') + "e-999j)").refusal, Refusal::kTooLong);
  EXPECT_EQ(Script(std::string(300, '1') + "x").refusal, Refusal::kNotNotation);
  EXPECT_EQ(Script("1e" + std::string(300, '5') + ".").refusal, Refusal::kNotNotation);
  // The entry notation alike.
  EXPECT_EQ(ReadEntry(std::string(kLongestEntry + 1, '9')).refusal, Refusal::kTooLong);
  EXPECT_EQ(ReadEntry(std::string(kLongestEntry + 1, '9') + "x").refusal, Refusal::kNotNotation);
}

TEST(RefusalWords, EveryReasonHasItsOwn) {
  const Refusal reasons[] = {Refusal::kNotNotation, Refusal::kTooLong,     Refusal::kInfinity,    Refusal::kNotANumber,
                             Refusal::kHexadecimal, Refusal::kBeyondRange, Refusal::kRoundsToZero};
  std::set<std::string_view> words;
  for (const Refusal why : reasons) {
    EXPECT_FALSE(RefusalWords(why).empty());
    words.insert(RefusalWords(why));
  }
  EXPECT_EQ(words.size(), std::size(reasons));
}

}  // namespace
}  // namespace zquad
