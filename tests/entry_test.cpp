#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "bits.h"
#include "numtext/entry.h"
#include "reference_notation.h"

namespace zquad {
namespace {

using testing::SameBits;

struct EntryCase {
  std::string typed, normalised;
  bool wellFormed;
  Complex value;  // for a well-formed entry
};

// Each entry through the three steps that define the notation, and through
// EntryValue, which the program calls.
TEST(EntryPath, NormaliseCheckAndParse) {
  const EntryCase cases[] = {
      {"3-2i", "3-2i", true, {3, -2}},
      {"4.5", "4.5", true, {4.5, 0}},
      {"1,5", "1.5", true, {1.5, 0}},
      {"i", "i", true, {0, 1}},
      {"-i", "-1i", true, {0, -1}},
      {"+i", "+1i", true, {0, 1}},
      {"2+i", "2+1i", true, {2, 1}},
      {"-2-i", "-2-1i", true, {-2, -1}},
      {"+3+4i", "+3+4i", true, {3, 4}},
      {"-1-2i", "-1-2i", true, {-1, -2}},
      {"1,5-2i", "1.5-2i", true, {1.5, -2}},
      {"", "", true, {0, 0}},
      {"+-5i", "+-5i", true, {0, -5}},
      {"--5", "--5", true, {0, 0}},
      {"3-4", "3-4", true, {0, 0}},
      {"1-2+3i", "1-2+3i", true, {0, 3}},
      {"3+0,5i", "3+0.5i", true, {3, 0.5}},
      {"--i", "--1i", true, {-0.0, -1}},
      {"+-i", "+-1i", true, {0, -1}},
      {"1.5+2.5i", "1.5+2.5i", false, {}},
      {"1,5+2,5i", "1.5+2.5i", false, {}},
      {"1+2+3i", "1+2+3i", false, {}},
      {"-1-2-3i", "-1-2-3i", false, {}},
      {"-1+2+3-4i", "-1+2+3-4i", false, {}},
      {"..5", "..5", false, {}},
      {"2i+3", "2i+3", false, {}},
      {"ii", "ii", false, {}},
      {"3I", "3I", false, {}},
      {"1e5", "1e5", false, {}},
      {"abci", "abci", false, {}},
      {" 5", " 5", false, {}},
      {"5i ", "5i ", false, {}},
      {"2+i+i", "2+1i+i", false, {}},
      {"5\xe9", "5\xe9", false, {}},
      {std::string("5\0", 2), std::string("5\0", 2), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + c.typed + '"');
    const std::string normalised = NormaliseEntry(c.typed);
    EXPECT_EQ(normalised, c.normalised);
    EXPECT_EQ(IsWellFormedEntry(normalised), c.wellFormed);
    // The program's one call gives what the three steps give together.
    const std::optional<Complex> entered = EntryValue(c.typed);
    EXPECT_EQ(entered.has_value(), c.wellFormed);
    if (c.wellFormed) {
      const Complex value = ParseComplex(normalised);
      EXPECT_EQ(value.re, c.value.re);
      EXPECT_EQ(value.im, c.value.im);
      if (entered) {
        EXPECT_TRUE(SameBits(*entered, value));
      }
    }
  }
}

TEST(NormaliseEntry, OnlyTheFirstSignedIIsRewritten) {
  EXPECT_EQ(NormaliseEntry("-i-i"), "-1i-i");
  EXPECT_EQ(NormaliseEntry("+i+i-i-i"), "+1i+i-1i-i");
  EXPECT_EQ(NormaliseEntry(",,,"), "...");
  EXPECT_EQ(NormaliseEntry("+I"), "+I");
}

TEST(IsWellFormedEntry, TwoSignsOnlyWhenTheEntryOpensWithThem) {
  EXPECT_TRUE(IsWellFormedEntry("-1-2i"));
  EXPECT_FALSE(IsWellFormedEntry("1-2-i"));
  EXPECT_TRUE(IsWellFormedEntry("++"));
  EXPECT_FALSE(IsWellFormedEntry("+++"));
  EXPECT_FALSE(IsWellFormedEntry("-1+2+3-4i"));  // the plus rule fails though the minus rule holds
  EXPECT_TRUE(IsWellFormedEntry("i"));
  EXPECT_FALSE(IsWellFormedEntry("i5"));
}

// The composition the dialogue relies on; the table above holds the rules.
TEST(EntryValue, NormalisesChecksAndParses) {
  const struct {
    std::string typed;
    std::optional<Complex> value;
  } cases[] = {
      {"1,5-2i", Complex{1.5, -2}}, {"-i", Complex{0, -1}},      {"2+i", Complex{2, 1}},     {"+i", Complex{0, 1}},
      {"", Complex{0, 0}},          {"--5i", Complex{-0.0, -5}}, {"1,5+2,5i", std::nullopt}, {"3I", std::nullopt},
      {" 5", std::nullopt},         {"2+i+i", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Complex> value = EntryValue(c.typed);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.typed << '"';
    if (value) {
      EXPECT_TRUE(SameBits(*value, *c.value)) << '"' << c.typed << '"';
    }
  }
}

// A comma reads as the point it stands for wherever the digits are read:
// beyond 19 of them, and beyond the 53 bits a double holds exactly.
TEST(EntryValue, ACommaReadsAsAPointOnEveryReading) {
  const std::string entries[] = {
      std::string(30, '9') + ".5-2i",
      "-1234567890123456789.5",
      "9007199254740993.5i",
      "2-90071992547409.93i",
      "+" + std::string(200, '0') + ".000000000000000000000003",
  };
  for (const std::string& entry : entries) {
    std::string comma = entry;
    std::replace(comma.begin(), comma.end(), '.', ',');
    const auto point = EntryValue(entry), read = EntryValue(comma);
    ASSERT_TRUE(point && read) << comma;
    EXPECT_TRUE(SameBits(*read, *point)) << comma;
  }
}

// The longest entry holds the largest and the smallest values in range, also
// where normalising makes it one byte longer; one byte more is refused.
TEST(EntryValue, TakesEntriesUpToTheLongest) {
  const std::string nines(kLongestEntry, '9');
  const auto largest = EntryValue(nines);
  ASSERT_TRUE(largest);
  EXPECT_TRUE(std::isfinite(largest->re) && largest->re > 1e253);
  const auto smallest = EntryValue("." + std::string(kLongestEntry - 2, '0') + "1");
  ASSERT_TRUE(smallest);
  EXPECT_GT(smallest->re, 0.0);
  const auto lengthened = EntryValue(std::string(kLongestEntry - 2, '9') + "-i");
  ASSERT_TRUE(lengthened);
  EXPECT_TRUE(std::isfinite(lengthened->re) && SameBits(lengthened->im, -1.0));
  EXPECT_FALSE(EntryValue(nines + "9"));
  EXPECT_FALSE(EntryValue(std::string(kLongestEntry + 1, '0')));
}

}  // namespace
}  // namespace zquad
