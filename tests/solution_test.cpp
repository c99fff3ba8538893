// The texts of a solved equation, at seven decimals and at full precision.
#include "console/solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "bits.h"
#include "complex/nearest_double.h"

namespace zquad {
namespace {

// A number as the C library reads it: correctly rounded on every build (the
// 32-bit x86 from_chars rounds some texts twice).
double NumberOf(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

// The parts of a JSON pair "[re,im]".
Complex PairValue(std::string_view pair) {
  const std::size_t comma = pair.find(',');
  EXPECT_TRUE(pair.front() == '[' && pair.back() == ']' && comma != std::string_view::npos) << pair;
  return {NumberOf(std::string(pair.substr(1, comma - 1))),
          NumberOf(std::string(pair.substr(comma + 1, pair.size() - comma - 2)))};
}

double Random(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  return mantissa(rng) * std::pow(10.0, exponent(rng));
}

// Every value written at full precision reads back as the very double the
// solver gives as nearest the exact value, signs of zero included, in both
// forms.
TEST(ShownSolution, FullPrecisionReadsBackAsTheSolversDoubles) {
  std::mt19937_64 rng(29);
  for (int n = 0; n < 20000; ++n) {
    const Complex a{Random(rng), n % 3 == 0 ? 0.0 : Random(rng)};
    const Complex b{Random(rng), n % 5 == 0 ? -0.0 : Random(rng)};
    const Complex c{n % 7 == 0 ? 0.0 : Random(rng), Random(rng)};
    const ShownSolution full(Equation{a, b, c}, Precision::kFull, {.texts = true, .pairs = true});
    const FullPrecisionSolution nearest = FullPrecisionQuadratic(a, b, c);
    if (full.Solutions() == 0) continue;
    ASSERT_TRUE(full.Z1Pair() && full.Z2Pair() && full.Z2());
    EXPECT_TRUE(testing::SameBits(PairValue(*full.Z1Pair()), nearest.z1)) << *full.Z1Pair();
    EXPECT_TRUE(testing::SameBits(PairValue(*full.Z2Pair()), nearest.z2)) << *full.Z2Pair();
    if (full.DeltaPair()) {
      EXPECT_TRUE(testing::SameBits(PairValue(*full.DeltaPair()), nearest.delta));
    }
  }
}

// At full precision one solution means one double; at seven decimals the
// tolerance decides, and a second root is given only for two.
TEST(ShownSolution, OneSolutionAtEachPrecision) {
  // (z - 1)(z - (1 + 2^-40)): apart by far less than the tolerance.
  const double apart = 0x1p-40;
  const Equation near{{1.0, 0.0}, {-(2.0 + apart), 0.0}, {1.0 + apart, 0.0}};
  const ShownSolution seven(near, Precision::kSevenDecimals), full(near, Precision::kFull);
  EXPECT_EQ(seven.Solutions(), 1);
  EXPECT_EQ(seven.Z2(), std::nullopt);
  EXPECT_EQ(full.Solutions(), 2);
  EXPECT_EQ(*full.Z1(), "1");
  EXPECT_EQ(*full.Z2(), "1.0000000000009095");

  const Equation twice{{1.0, 0.0}, {2.0, 0.0}, {1.0, 0.0}};
  const ShownSolution fullTwice(twice, Precision::kFull, {.texts = true, .pairs = true});
  EXPECT_EQ(fullTwice.Solutions(), 1);
  EXPECT_EQ(*fullTwice.Z1(), "-1");
  EXPECT_EQ(*fullTwice.Z2(), "-1");
  EXPECT_EQ(*fullTwice.Z1Pair(), "[-1,0]");
}

// Only the forms asked for are made.
TEST(ShownSolution, OnlyTheFormsAskedFor) {
  const Equation solved{{1.0, 0.0}, {-3.0, 0.0}, {2.0, 0.0}};
  const ShownSolution pairs(solved, Precision::kFull, {.texts = false, .pairs = true});
  EXPECT_EQ(pairs.Z1(), std::nullopt);
  EXPECT_EQ(*pairs.Z2Pair(), "[2,0]");  // the double nearest an exact 0 is +0
  EXPECT_EQ(pairs.Solutions(), 2);
  const ShownSolution texts(solved, Precision::kFull);
  EXPECT_EQ(*texts.Z2(), "2");
  EXPECT_EQ(texts.Z2Pair(), std::nullopt);
}

// Nothing past the double range is written in either precision.
TEST(ShownSolution, OutOfRangeValuesAreNotWritten) {
  const Equation huge{{1.0, 0.0}, {1e160, 0.0}, {1.0, 0.0}};
  for (const Precision precision : {Precision::kSevenDecimals, Precision::kFull}) {
    const ShownSolution shown(huge, precision, {.texts = true, .pairs = true});
    EXPECT_EQ(shown.Delta(), std::nullopt);
    EXPECT_EQ(shown.DeltaPair(), std::nullopt);
    EXPECT_EQ(shown.Solutions(), 2);
  }
}

}  // namespace
}  // namespace zquad
