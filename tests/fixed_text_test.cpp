#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "numtext/fixed_text.h"

namespace zquad {
namespace {

struct FixedCase {
  double value;
  const char* text;
};

TEST(RealToFixedText, SevenDecimals) {
  const FixedCase cases[] = {
      {0.5, "0.5000000"},
      {-2, "-2.0000000"},
      {1.0 / 3, "0.3333333"},
      {2.0 / 3, "0.6666667"},
      {123456789.123456789, "123456789.1234568"},
      {0, "0.0000000"},
      {-0.0, "-0.0000000"},
      {-1e-9, "-0.0000000"},
      {1e-8, "0.0000000"},
      {1e-7, "0.0000001"},
      {0.00000005, "0.0000001"},  // near-half rule
      {-0.00000005, "-0.0000001"},
      {1.00000005, "1.0000001"},              // near-half rule
      {0.99999995, "1.0000000"},              // near-half rule, carried into the integer part
      {9999999.99999995, "9999999.9999999"},  // too few digits after the 4
      {1e20, "100000000000000000000.0000000"},
      {0x1p70, "1180591620717411300000.0000000"},
      {123456789012.3456789, "123456789012.3456700"},
      {0.1775486499999, "0.1775486"},  // digits 17754864999990000: the zeros end the nines
      {0.25, "0.2500000"},
      {0.00000015, "0.0000002"},  // a dropped 5 always rounds up
      {999999.99999999, "1000000.0000000"},
      {-0.00000004, "-0.0000000"},
      {5e-300, "0.0000000"},
      {std::numeric_limits<double>::denorm_min(), "0.0000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToFixedText(c.value, 0, 7), c.text) << c.value;
}

TEST(RealToFixedText, SeventeenDigitsRoundHalfToEvenOnTheExactValue) {
  // Both values are exact: a tie at the 18th digit goes to the even 17th.
  EXPECT_EQ(RealToFixedText(1234567890123456.75, 0, 7), "1234567890123456.8000000");
  EXPECT_EQ(RealToFixedText(1234567890123456.25, 0, 7), "1234567890123456.2000000");
}

TEST(RealToFixedText, HugeValuesGetEveryIntegerDigit) {
  // The double nearest 1e250 is 9999999999999999210…, 250 digits long.
  EXPECT_EQ(RealToFixedText(1e250, 0, 7), std::string(16, '9') + "2" + std::string(233, '0') + ".0000000");
  EXPECT_EQ(RealToFixedText(-std::numeric_limits<double>::max(), 0, 7).size(), 1u + 309u + 8u);
}

// Where the text differs from a correctly rounded one: exact ties of binary
// fractions, the near-half rule and the two roundings, at small magnitudes
// and at large ones, and integers around 2^53 and beyond it.
TEST(RealToFixedText, HalvesRoundUpAtEveryMagnitude) {
  const FixedCase cases[] = {
      {0x1p-8, "0.0039063"},  // exactly 0.00390625: no tie rule
      {-0x1p-8, "-0.0039063"},
      {123456.00390625, "123456.0039063"},
      {0x1.b692cea43d618p-9, "0.0033461"},        // 0.00334604999999999997…: 17 digits end in 5
      {0x1.c19ba988981f3p+18, "460398.6489621"},  // 460398.64896204991…: near-half rule
      {0x1.d4fa75ff6b34fp+19, "960467.6874291"},  // 960467.68742904986…: near-half rule
      {0x1.0565d9d7205p+20, "1070685.6150211"},   // 1070685.61502104997…: 17 digits end in 5
      {999999.99999995, "1000000.0000000"},
      {0x1p53 - 1, "9007199254740991.0000000"},
      {0x1p53 + 2, "9007199254740994.0000000"},
      {-0x1p60, "-1152921504606847000.0000000"},
      // 34826798.52175354957…, 10712293.08658874966…: with eight integer
      // digits, 17 digits round a tail just below the half up to it.
      {0x1.09b51742c8d2p+25, "34826798.5217536"},
      {-0x1.46e9ca2c555c5p+23, "-10712293.0865888"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToFixedText(c.value, 0, 7), c.text) << c.value;
}

TEST(RealToFixedText, OtherDecimalCounts) {
  EXPECT_EQ(RealToFixedText(3.2, 0, 0), "3.");
  EXPECT_EQ(RealToFixedText(-0.4, 0, 0), "-0.");
  EXPECT_EQ(RealToFixedText(0.05, 0, 1), "0.1");  // 0.05000000000000000277…
  EXPECT_EQ(RealToFixedText(2.0 / 3, 0, 12), "0.666666666667");
  EXPECT_EQ(RealToFixedText(0.1, 0, 22), "0.1000000000000000100000");  // 17 digits, then zeros
  EXPECT_EQ(RealToFixedText(0.1, 0, 25), "0.1000000000000000100000000");
}

TEST(RealToFixedText, WidthDecimalsAndNonFinite) {
  EXPECT_EQ(RealToFixedText(2.5, 12, 7), "   2.5000000");
  EXPECT_EQ(RealToFixedText(2.5, 3, 7), "2.5000000");
  EXPECT_EQ(RealToFixedText(2.45, 0, 1), "2.5");
  EXPECT_EQ(RealToFixedText(2.5, 0, 0), "3.");
  EXPECT_EQ(RealToFixedText(INFINITY, 0, 7), "inf");
  EXPECT_EQ(RealToFixedText(-INFINITY, 0, 7), "-inf");
  EXPECT_EQ(RealToFixedText(NAN, 0, 7), "nan");
}

// Wherever no rounding rule of its own applies (no 4-then-nines, no tie), the
// text agrees with the standard library's correctly rounded fixed notation.
TEST(RealToFixedText, AgreesWithTheStandardLibraryAwayFromHalves) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const double value = static_cast<double>(state >> 11) * 0x1p-53 * std::pow(10.0, static_cast<int>(state % 13) - 3);
    char full[64];
    const auto end = std::to_chars(full, full + sizeof full, value, std::chars_format::fixed, 9).ptr;
    const std::string nine(full, end);
    const char dropped = nine[nine.size() - 2];
    if (dropped == '4' || dropped == '5' || std::fabs(value) >= 1e9) continue;
    char seven[64];
    const auto end7 = std::to_chars(seven, seven + sizeof seven, value, std::chars_format::fixed, 7).ptr;
    ASSERT_EQ(RealToFixedText(value, 0, 7), std::string(seven, end7)) << nine;
    ++compared;
  }
  EXPECT_GT(compared, 10000);
}

// The same at every number of decimals the usual route takes and beyond
// it, with integer parts of up to 15 digits less those decimals.
TEST(RealToFixedText, AgreesWithTheStandardLibraryAtEveryDecimalCount) {
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  for (int decimals = 0; decimals <= 12; ++decimals) {
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      const int integerDigits = static_cast<int>(state % 16) - decimals;
      const double scale = std::pow(10.0, std::max(integerDigits, -3));
      const double value = (state & 1 ? -1.0 : 1.0) * static_cast<double>(state >> 11) * 0x1p-53 * scale;
      char full[64];
      const auto end = std::to_chars(full, full + sizeof full, value, std::chars_format::fixed, decimals + 2).ptr;
      const std::string longer(full, end);
      const char dropped = longer[longer.size() - 2];
      if (dropped == '4' || dropped == '5') continue;
      char text[64];
      const auto end0 = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
      const std::string expected = std::string(text, end0) + (decimals == 0 ? "." : "");
      ASSERT_EQ(RealToFixedText(value, 0, decimals), expected) << longer << " " << decimals;
      ++compared;
    }
    EXPECT_GT(compared, 2000) << decimals;
  }
}

// Trailing zero decimals and then a bare point are dropped, the integer
// digits never, whichever way the digits were found.
TEST(WriteTrimmedFixedText, DropsZeroDecimalsAndABarePoint) {
  const struct {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {2.5, 7, "2.5"},
      {100, 7, "100"},
      {-0.0, 7, "-0"},
      {1e-7, 7, "0.0000001"},
      {-4e-8, 7, "-0"},
      {0.99999995, 7, "1"},
      {0.05, 1, "0.1"},
      {2.5, 0, "3"},
      {5e-8, 7, "0.0000001"},  // 5.0000000000000004e-8
      {1e250, 7, "99999999999999992" + std::string(233, '0')},
      {1234567890123456.75, 7, "1234567890123456.8"},
      {0.1, 25, "0.10000000000000001"},
      {INFINITY, 7, "inf"},
      {9.99999996, 7, "10"},  // the decimals round up into the integer part
      {-0.99999999, 7, "-1"},
      {1e15, 7, "1000000000000000"},
  };
  for (const auto& c : cases) {
    char text[FixedTextCapacity(25)];
    EXPECT_EQ(std::string(text, WriteTrimmedFixedText(text, c.value, c.decimals)), c.text) << c.value;
  }
}

// The trimmed text is written on its own route; whatever the value and the
// number of decimals, it is the plain text with the zeros dropped.
TEST(WriteTrimmedFixedText, IsThePlainTextWithoutItsZeroDecimals) {
  std::uint64_t state = 0xD1B54A32D192ED03u;
  for (int i = 0; i < 60000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const int decimals = static_cast<int>(state % 11);
    // Few binary digits and places give integers, halves and short
    // decimals; a scale by a power of ten gives long ones.
    const int bits = 1 + static_cast<int>((state >> 4) % 53);
    const int places = static_cast<int>((state >> 10) % 12);
    double value = std::ldexp(static_cast<double>(state >> (64 - bits)), -places);
    if (state & 2) value *= std::pow(10.0, static_cast<int>((state >> 16) % 12) - 9);
    if (state & 1) value = -value;
    std::string plain = RealToFixedText(value, 0, decimals);
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
    char text[FixedTextCapacity(10)];
    ASSERT_EQ(std::string(text, WriteTrimmedFixedText(text, value, decimals)), plain) << value << " " << decimals;
  }
}

TEST(WriteFixedText, WritesTheUnpaddedTextAndAppendingKeepsWhatWasThere) {
  const std::string max = "17976931348623157" + std::string(309 - 17, '0');
  const struct {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {2.5, 0, "3."},
      {2.5, 7, "2.5000000"},
      {-0.0, 1, "-0.0"},
      {1e-7, 7, "0.0000001"},
      {0.05, 1, "0.1"},
      {0.1, 22, "0.1000000000000000100000"},
      {5e-324, 22, "0.0000000000000000000000"},
      {1e250, 7, std::string(16, '9') + "2" + std::string(233, '0') + ".0000000"},
      {-std::numeric_limits<double>::max(), 0, "-" + max + "."},
  };
  for (const auto& c : cases) {
    std::string text(FixedTextCapacity(c.decimals), '?');
    text.resize(static_cast<std::size_t>(WriteFixedText(text.data(), c.value, c.decimals) - text.data()));
    EXPECT_EQ(text, c.text) << c.value << " " << c.decimals;
    std::string appended = "z = ";
    AppendFixedText(appended, c.value, 30, c.decimals);
    const std::string padding(c.text.size() < 30 ? 30 - c.text.size() : 0, ' ');
    EXPECT_EQ(appended, "z = " + padding + c.text) << c.value << " " << c.decimals;
  }
}

}  // namespace
}  // namespace zquad
