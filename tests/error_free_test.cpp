#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bits.h"
#include "complex/error_free.h"

namespace zquad {
namespace {

using testing::SameBits;

struct PairCase {
  double a, b, value, error;
};

// Each case holds a rounding error known exactly; a fused multiply-add,
// a reassociation or an extended intermediate would change it.
TEST(TwoProduct, GivesTheExactRoundingError) {
  const double x = 1.0 + 0x1p-30;
  const PairCase cases[] = {
      {x, x, 1.0 + 0x1p-29, 0x1p-60},  // (1 + 2^-30)² = 1 + 2^-29 + 2^-60
      {x, -x, -(1.0 + 0x1p-29), -0x1p-60},
      {134217729.0, 134217727.0, 0x1p54, -1.0},  // 2^54 − 1 rounds to even
      {-3.0, 1.0 / 3.0, -1.0, 0x1p-54},          // 3 × fl(1/3) = 1 − 2^-54
      {0x1p600 * x, 0x1p-700 * x, 0x1p-100 * (1.0 + 0x1p-29), 0x1p-160},
      {1.5, 2.5, 3.75, 0.0},  // exact products have no error
  };
  for (const auto& c : cases) {
    const ValueAndError p = TwoProduct(c.a, c.b);
    EXPECT_TRUE(SameBits(p.value, c.value)) << c.a << " × " << c.b;
    EXPECT_TRUE(SameBits(p.error, c.error)) << c.a << " × " << c.b;
  }
}

// The exact residuals, worked out with rational arithmetic: a library fma
// is no reference, since some (MinGW's) do not round correctly.
TEST(TwoProduct, GivesTheExactResidual) {
  const struct {
    double a, b, product, error;
  } cases[] = {
      {0.1, 0.3, 0x1.eb851eb851eb8p-6, 0x1.eb851eb851eb8p-60},
      {1e300, 1.0 / 7.0, 0x1.b4dfc092518b2p+993, -0x1.209aeedb7e840p+938},
      {-2.0 / 3.0, 123456.789, -0x1.418086a7ef9dbp+16, -0x1.3d4cead65b7a0p-42},
      {1e-150, 3e-100, 0x1.12eef8639e1b9p-829, -0x1.12812dbd7a330p-884},
  };
  for (const auto& c : cases) {
    const ValueAndError p = TwoProduct(c.a, c.b);
    EXPECT_TRUE(SameBits(p.value, c.product)) << c.a << " × " << c.b;
    EXPECT_TRUE(SameBits(p.error, c.error)) << c.a << " × " << c.b;
  }
}

TEST(TwoSum, GivesTheExactRoundingErrorInEitherOrder) {
  const PairCase cases[] = {
      {1.0, 0x1p-60, 1.0, 0x1p-60},
      {0x1p-60, 1.0, 1.0, 0x1p-60},
      {0x1p53, 1.0, 0x1p53, 1.0},         // the tie rounds to even
      {0x1p53, 3.0, 0x1p53 + 4.0, -1.0},  // and here up
      {1.0, -1.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    const ValueAndError s = TwoSum(c.a, c.b);
    EXPECT_TRUE(SameBits(s.value, c.value)) << c.a << " + " << c.b;
    EXPECT_TRUE(SameBits(s.error, c.error)) << c.a << " + " << c.b;
  }
}

TEST(Split, HalvesOfAtMost26BitsThatAddUpExactly) {
  const ValueAndError one = Split(1.0 + 0x1p-52);
  EXPECT_TRUE(SameBits(one.value, 1.0));
  EXPECT_TRUE(SameBits(one.error, 0x1p-52));
  for (double a : {1.0 / 3.0, -123456.789, 0x1p400 / 7.0}) {
    const ValueAndError h = Split(a);
    EXPECT_TRUE(SameBits(h.value + h.error, a)) << a;
    // A half of at most 26 bits squares exactly: its square minus its rounded
    // square leaves nothing.
    EXPECT_TRUE(SameBits(std::fma(h.value, h.value, -(h.value * h.value)), 0.0)) << a;
    EXPECT_TRUE(SameBits(std::fma(h.error, h.error, -(h.error * h.error)), 0.0)) << a;
  }
}

struct DotCase {
  const char* what;
  std::vector<double> x, y;
  double expected;
};

TEST(Dot2, AsIfInTwiceThePrecision) {
  const double x = 1.0 + 0x1p-30;
  const DotCase cases[] = {
      {"a single product, rounded once", {0.1}, {0.3}, 0.1 * 0.3},
      {"a small term between two that cancel", {0x1p60, 1.0, -0x1p60}, {1, 1, 1}, 1.0},
      {"a term below the last bit of the others", {0x1p60, 0x1p-60, -0x1p60}, {1, 1, 1}, 0x1p-60},
      {"the rounding error of a product", {x, -1.0}, {x, 1.0 + 0x1p-29}, 0x1p-60},
      {"squares that cancel", {x, -x}, {x, x}, 0.0},
      {"four terms as in a discriminant", {x, -x, -4.0, 0.0}, {x, x, 0x1p-70, 0.0}, -0x1p-68},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(Dot2(c.x, c.y), c.expected)) << c.what;
  }
}

}  // namespace
}  // namespace zquad
