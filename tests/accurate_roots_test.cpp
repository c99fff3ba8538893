#include <gtest/gtest.h>

#include <cmath>

#include "bits.h"
#include "complex/accurate_roots.h"

namespace zquad {
namespace {

using testing::SameBits;

struct AccurateCase {
  const char* what;
  Complex a, b, c;
  AccurateSolution expected;  // the true values rounded to double
};

// Exact roots at magnitudes where the textbook arithmetic leaves its range:
// every value is the true one rounded to double, signs of zero aside where
// the case says 0.
TEST(AccurateQuadratic, TrueValuesAtEveryMagnitude) {
  const AccurateCase cases[] = {
      {"z² − 3z + 2 with z = 2^-300 w, times 2^600",
       {0x1p600, 0},
       {-3 * 0x1p300, 0},
       {2, 0},
       {{0x1p600, 0}, {0x1p-300, 0}, {2 * 0x1p-300, 0}}},
      {"z² − 3z + 2 times 2^-1000", {0x1p-1000, 0}, {-3 * 0x1p-1000, 0}, {2 * 0x1p-1000, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {"roots 2^600 and 2^-600", {1, 0}, {-0x1p600, 0}, {1, 0}, {{INFINITY, 0}, {0x1p-600, 0}, {0x1p600, 0}}},
      {"roots 37409000 ∓ 979240i",
       {100, 0},
       {-7481800000, 0},
       {140039219197760000, 0},
       {{-38356439104000000, 0}, {37409000, -979240}, {37409000, 979240}}},
      {"a double root x = 1 + 2^-20",
       {1, 0},
       {-2 * (1 + 0x1p-20), 0},
       {(1 + 0x1p-20) * (1 + 0x1p-20), 0},
       {{0, 0}, {1 + 0x1p-20, 0}, {1 + 0x1p-20, 0}}},
      {"c = 0", {1, 0}, {1, 0}, {0, 0}, {{1, 0}, {-1, 0}, {0, 0}}},
      {"b = c = 0", {0, 1}, {0, 0}, {0, 0}, {{0, 0}, {0, 0}, {0, 0}}},
      {"a root beyond the range", {0x1p-1074, 0}, {1, 0}, {0, 0}, {{1, 0}, {-INFINITY, 0}, {0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AccurateSolution s = AccurateQuadratic(c.a, c.b, c.c);
    // Zeros compare equal whatever their signs; every other value to the bit.
    const auto same = [](double x, double y) { return x == 0.0 ? y == 0.0 : SameBits(x, y); };
    EXPECT_TRUE(same(s.delta.re, c.expected.delta.re)) << testing::Describe(s.delta.re);
    EXPECT_TRUE(same(s.delta.im, c.expected.delta.im)) << testing::Describe(s.delta.im);
    EXPECT_TRUE(same(s.z1.re, c.expected.z1.re)) << testing::Describe(s.z1.re);
    EXPECT_TRUE(same(s.z1.im, c.expected.z1.im)) << testing::Describe(s.z1.im);
    EXPECT_TRUE(same(s.z2.re, c.expected.z2.re)) << testing::Describe(s.z2.re);
    EXPECT_TRUE(same(s.z2.im, c.expected.z2.im)) << testing::Describe(s.z2.im);
  }
}

// Vieta's product holds to the last bit for roots 2^1000 apart: the small one
// comes from c ÷ (a·large), not from a difference.
TEST(AccurateQuadratic, FarApartRootsKeepTheSmallOne) {
  const AccurateSolution s = AccurateQuadratic({3, 0}, {0, 0x1p500}, {0, -0x1p-500});
  // z² + (2^500/3)i z − (2^-500/3)i = 0: roots about −(2^500/3)i and 2^-1000.
  EXPECT_TRUE(SameBits(s.z2.re, 0x1p-1000));
  EXPECT_EQ(s.z2.im, 0.0);
  EXPECT_TRUE(SameBits(s.z1.im, -0x1p500 / 3));
  EXPECT_EQ(s.z1.re, 0.0);
}

}  // namespace
}  // namespace zquad
