#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "numtext/format.h"
#include "reference_notation.h"

namespace zquad {
namespace {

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

// The buffer holds the longest text there is, and a hidden part, however
// large its text would be, leaves no trace in it.
TEST(ComplexText, LongestTextsFit) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // 17 significant digits of the largest double, then zeros to its 309 integer digits.
  const std::string max = "17976931348623157" + std::string(309 - 17, '0');
  const struct {
    Complex value;
    std::string text;
  } cases[] = {
      {{-kMax, -kMax}, "-" + max + "-" + max + "i"},
      {{kMax, 1}, max + "+i"},
      {{1e-8, -kMax}, "-" + max + "i"},
      {{-kMax, 9e-8}, "-" + max},
      {{2.5, -0.25}, "2.5-0.25i"},
      {{0, 0}, "0"},
  };
  for (const auto& c : cases) {
    const ComplexText text(c.value);
    EXPECT_LE(text.View().size(), kComplexTextCapacity);
    EXPECT_EQ(text.View(), c.text);
  }
}

// Texts of values of every magnitude and sign hold nothing but digits, signs,
// the point and i: data lines copy them as they stand.
TEST(ComplexText, HoldsOnlyTheNotationsBytes) {
  // Every exponent alike from bit patterns; then the everyday magnitudes.
  std::mt19937_64 bits(7);
  std::uniform_real_distribution<double> everyday(-1000.0, 1000.0);
  bool pattern = false;
  const auto finite = [&] {
    pattern = !pattern;
    if (!pattern) return everyday(bits);
    for (;;) {
      const double x = std::bit_cast<double>(bits());
      if (std::isfinite(x)) return x;
    }
  };
  for (int k = 0; k < 20000; ++k) {
    const ComplexText text(Complex{finite(), k % 3 == 0 ? 0.0 : finite()});
    for (const char c : text.View()) {
      ASSERT_TRUE((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'i') << text.View();
    }
  }
}

}  // namespace
}  // namespace zquad
