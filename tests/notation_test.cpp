#include <gtest/gtest.h>

#include <string>

#include "bits.h"
#include "numtext/entry.h"
#include "numtext/format.h"
#include "numtext/parse.h"

namespace zquad {
namespace {

using testing::SameBits;

struct EntryCase {
  std::string typed, normalised;
  bool wellFormed;
  Complex value;  // for a well-formed entry
};

TEST(EntryPath, NormaliseCheckAndParse) {
  const EntryCase cases[] = {
      {"3-2i", "3-2i", true, {3, -2}},       {"4.5", "4.5", true, {4.5, 0}},
      {"1,5", "1.5", true, {1.5, 0}},        {"i", "i", true, {0, 1}},
      {"-i", "-1i", true, {0, -1}},          {"+i", "+1i", true, {0, 1}},
      {"2+i", "2+1i", true, {2, 1}},         {"-2-i", "-2-1i", true, {-2, -1}},
      {"+3+4i", "+3+4i", true, {3, 4}},      {"-1-2i", "-1-2i", true, {-1, -2}},
      {"1,5-2i", "1.5-2i", true, {1.5, -2}}, {"", "", true, {0, 0}},
      {"+-5i", "+-5i", true, {0, -5}},       {"--5", "--5", true, {0, 0}},
      {"3-4", "3-4", true, {0, 0}},          {"1-2+3i", "1-2+3i", true, {0, 3}},
      {"3+0,5i", "3+0.5i", true, {3, 0.5}},
      {"1.5+2.5i", "1.5+2.5i", false, {}},   {"1,5+2,5i", "1.5+2.5i", false, {}},
      {"1+2+3i", "1+2+3i", false, {}},       {"-1-2-3i", "-1-2-3i", false, {}},
      {"-1+2+3-4i", "-1+2+3-4i", false, {}}, {"..5", "..5", false, {}},
      {"2i+3", "2i+3", false, {}},           {"ii", "ii", false, {}},
      {"3I", "3I", false, {}},               {"1e5", "1e5", false, {}},
      {"abci", "abci", false, {}},           {" 5", " 5", false, {}},
      {"5i ", "5i ", false, {}},             {"2+i+i", "2+1i+i", false, {}},
      {"5\xe9", "5\xe9", false, {}},         {std::string("5\0", 2), std::string("5\0", 2), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + c.typed + '"');
    const std::string normalised = NormaliseEntry(c.typed);
    EXPECT_EQ(normalised, c.normalised);
    EXPECT_EQ(IsWellFormedEntry(normalised), c.wellFormed);
    if (c.wellFormed) {
      const Complex value = ParseComplex(normalised);
      EXPECT_EQ(value.re, c.value.re);
      EXPECT_EQ(value.im, c.value.im);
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

TEST(ParseComplex, ByPositionWithSignedZeros) {
  const struct {
    std::string text;
    Complex value;
  } cases[] = {
      {"5", {5, 0}},      {"-5", {-5, 0}},    {"+3", {3, 0}},     {"5.", {5, 0}},
      {"", {0, 0}},       {"+", {0, 0}},      {"-", {0, 0}},      {"--5", {0, 0}},
      {"3-4", {0, 0}},    {"i", {0, 1}},      {"-1i", {0, -1}},   {"-i", {0, -1}},
      {"2i", {0, 2}},     {"-2i", {0, -2}}, {"+2i", {0, 2}},   {".5i", {0, 0.5}},
      {"1+2i", {1, 2}},   {"1-2i", {1, -2}},  {"-1+2i", {-1, 2}}, {"-1-2i", {-1, -2}},
      {"+3+4i", {3, 4}},  {"+3-4i", {3, -4}}, {"1.5+2i", {1.5, 2}}, {"3+-2i", {3, 0}},
      {"--5i", {-0.0, -5}}, {"1-2+3i", {0, 3}}, {"-0i", {0, -0.0}}, {"+i", {0, 0}},
      {"-1-i", {-1, 0}},  {"\xff" "i", {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(ParseComplex(c.text), c.value)) << c.text;
  }
}

TEST(FormatComplex, CompactNotation) {
  const struct {
    Complex value;
    const char* text;
  } cases[] = {
      {{0, 0}, "0"},
      {{4e-8, -9e-8}, "0"},
      {{-0.0, -0.0}, "0"},
      {{3, 0}, "3"},
      {{-2.5, 0}, "-2.5"},
      {{100, 0}, "100"},
      {{0, 1}, "i"},
      {{0, -1}, "-i"},
      {{0, 2}, "2i"},
      {{0, -0.5}, "-0.5i"},
      {{1, 1}, "1+i"},
      {{1, -1}, "1-i"},
      {{2, -1}, "2-i"},
      {{-3, 4}, "-3+4i"},
      {{1.5, -2.25}, "1.5-2.25i"},
      {{1.0 / 3, 0}, "0.3333333"},
      {{2.0 / 3, -2.0 / 3}, "0.6666667-0.6666667i"},
      {{0.12345678, 0}, "0.1234568"},
      {{2, 1e-8}, "2"},
      {{-5e-8, -3}, "-3i"},
      {{1e-7, 0}, "0.0000001"},
      {{-1e-7, 0}, "-0.0000001"},
      {{1e-7, 1e-7}, "0.0000001+0.0000001i"},
      {{0, 1.00000001}, "1i"},
      {{0, -0.99999999}, "-1i"},
      {{1000000, -0.000001}, "1000000-0.000001i"},
      {{0.1, 0.1}, "0.1+0.1i"},
      {{-0.5, -0.8660254037844386}, "-0.5-0.8660254i"},
      {{9.99e-8, 0}, "0"},
      {{0, 9.99e-8}, "0"},
      {{-9.99e-8, 5}, "5i"},
      {{1e20, 0}, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatComplex(c.value), c.text);
}

}  // namespace
}  // namespace zquad
