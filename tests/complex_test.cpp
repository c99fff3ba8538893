#include <gtest/gtest.h>

#include <cmath>

#include "bits.h"
#include "complex/complex.h"

namespace zquad {
namespace {

using testing::SameBits;

struct EqualityCase {
  double x, y;
  bool equal;
};

TEST(NearlyEqual, DefaultToleranceIsAbsoluteThenRelative) {
  const EqualityCase cases[] = {
      {0.0, 1e-12, true},  // the bound itself counts as equal
      {0.0, 1.1e-12, false},    {0.0, -0.0, true},
      {-1e-12, 0.0, true},      {1.0, 1.0 + 2e-12, false},  // the tolerance stays 1e-12 up to magnitude 1
      {1e6, 1e6 + 1e-7, true},                              // 1e-12 of the smaller magnitude
      {1e6 + 1e-7, 1e6, true},                              // either order
      {1e6, 1e6 + 2e-6, false}, {1e6, -1e6, false},         // the tolerance grows, the difference more
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearlyEqual(c.x, c.y, 0.0), c.equal) << c.x << " vs " << c.y;
  }
}

TEST(NearlyEqual, ExplicitToleranceIsUsedUnchanged) {
  EXPECT_TRUE(NearlyEqual(1.0, 1.5, 0.5));
  EXPECT_FALSE(NearlyEqual(1.0, 1.5, 0.25));
  EXPECT_FALSE(NearlyEqual(1e6, 1e6 + 1e-7, 1e-9));
}

TEST(ComplexEqual, BothPartsWithinTolerance) {
  EXPECT_TRUE(ComplexEqual({1e-12, -1e-12}, {0.0, 0.0}));
  EXPECT_FALSE(ComplexEqual({0.0, 2e-12}, {0.0, 0.0}));
  EXPECT_FALSE(ComplexEqual({2e-12, 0.0}, {0.0, 0.0}));
  EXPECT_TRUE(ComplexEqual({-0.0, -0.0}, {0.0, 0.0}));
}

struct UnaryCase {
  Complex z, expected;
};

TEST(ComplexSquare, DoublesBeforeTheProductAndKeepsZeroSigns) {
  const UnaryCase cases[] = {
      {{3, 2}, {5, 12}},
      {{-3, 0}, {9, -0.0}},
      {{0, 1}, {-1, 0}},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBits(ComplexSquare(c.z), c.expected));
}

TEST(ComplexSqrt, PrincipalRootWithSignedZeros) {
  const UnaryCase cases[] = {
      {{3, 4}, {2, 1}},        {{-3, 4}, {1, 2}},      {{-3, -4}, {1, -2}},
      {{0, 2}, {1, 1}},        {{0, -2}, {1, -1}},     {{-4, 0}, {0, 2}},
      {{-4, -0.0}, {-0.0, 2}}, {{0, 0}, {0, 0}},       {{-0.0, -0.0}, {-0.0, -0.0}},
      {{-0.0, 0}, {-0.0, 0}},  {{4, -0.0}, {2, -0.0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(ComplexSqrt(c.z), c.expected)) << c.z.re << ", " << c.z.im;
  }
}

// Rounded at 64 bits and then again to double, as the x87 unit does at
// 64-bit precision, this root comes out one unit higher (7.3525505778607201).
// Optimised builds inline the square root, so the library's own is called
// too, through a pointer: it shows the precision the program runs at.
TEST(ComplexSqrt, RoundedOnceToDouble) {
  const double root = 0x1.d690304c86409p+2;  // 7.3525505778607192
  EXPECT_TRUE(SameBits(ComplexSqrt({54.06, 0}), {root, 0}));
  double (*volatile librarySqrt)(double) = std::sqrt;
  EXPECT_TRUE(SameBits(librarySqrt(54.06), root));
}

TEST(ComplexModulus, ScaledOnlyWhereTheSquaresLeaveTheRange) {
  EXPECT_TRUE(SameBits(ComplexModulus({3, 4}), 5.0));
  // Both squares overflow, or both vanish: (3, 4) scaled by a power of two.
  EXPECT_TRUE(SameBits(ComplexModulus({0x1p1020 * 3, 0x1p1020 * 4}), 0x1p1020 * 5));
  EXPECT_TRUE(SameBits(ComplexModulus({0x1p512, 0}), 0x1p512));
  EXPECT_TRUE(SameBits(ComplexModulus({-0x1p-600 * 3, 0x1p-600 * 4}), 0x1p-600 * 5));
  EXPECT_TRUE(SameBits(ComplexModulus({0, -0x1p-1074}), 0x1p-1074));
  EXPECT_TRUE(SameBits(ComplexModulus({1e-163, 1e-163}), 1e-163 * std::sqrt(2.0)));
  // Where one square is still in range the plain formula stays, with its
  // bits: here the square of 1e-161 is subnormal and has lost digits.
  EXPECT_TRUE(SameBits(ComplexModulus({1e-161, 0}), std::sqrt(1e-161 * 1e-161)));
  EXPECT_FALSE(SameBits(ComplexModulus({1e-161, 0}), 1e-161));
  // A modulus beyond the double range stays infinite; zero stays zero.
  EXPECT_TRUE(std::isinf(ComplexModulus({0x1p1023 * 1.5, 0x1p1023 * 1.5})));
  EXPECT_TRUE(SameBits(ComplexModulus({-0.0, 0}), 0.0));
}

// Where the modulus is scaled, the root is taken of the value scaled by an
// even power of two: neither the root nor the quotient leaves the range.
TEST(ComplexSqrt, ScaledWhereTheModulusIsScaled) {
  const UnaryCase cases[] = {
      {{0x1p1020 * 3, 0x1p1020 * 4}, {0x1p510 * 2, 0x1p510}},
      {{-0x1p-1000 * 3, -0x1p-1000 * 4}, {0x1p-500, -0x1p-500 * 2}},
      {{0, 0x1p-1000 * 2}, {0x1p-500, 0x1p-500}},
      {{-0x1p-1074, 0}, {0, 0x1p-537}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(ComplexSqrt(c.z), c.expected)) << c.z.re << ", " << c.z.im;
  }
  // Below 1.57e-162 the plain square root divided by zero.
  const Complex root = ComplexSqrt({0, 1e-171});
  EXPECT_TRUE(IsFinite(root));
  EXPECT_NEAR(root.re / std::sqrt(0.5e-171), 1.0, 1e-15);
  EXPECT_TRUE(SameBits(root.re, root.im));
}

TEST(ComplexDivide, SmithBranchesAndTheTie) {
  struct Case {
    Complex u, d, expected;
  };
  const Case cases[] = {
      {{1, 0}, {1, 1}, {0.5, -0.5}},  // |im| = |re| takes the second branch
      {{2, 4}, {0, 2}, {2, -1}},
      {{2, 4}, {2, 0}, {1, 2}},
      {{7, 1}, {1, 2}, {1.8, -2.6}},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBits(ComplexDivide(c.u, c.d), c.expected));
}

TEST(ComplexDivide, FirstBranchRoundsInItsOwnOrder) {
  // t = 1/3 is inexact; re = (u.im·t + u.re) ÷ den with den = d.im·t + d.re.
  const double t = 1.0 / 3.0;
  const double den = 1.0 * t + 3.0;
  const Complex q = ComplexDivide({1, 1}, {3, 1});
  EXPECT_TRUE(SameBits(q, {(1.0 * t + 1.0) / den, (1.0 - 1.0 * t) / den}));
}

TEST(ComplexElementary, SignsOfZeroAndOrder) {
  EXPECT_TRUE(SameBits(ComplexNegate({0, -3}), {-0.0, 3}));
  EXPECT_TRUE(SameBits(ComplexNegate({-0.0, 0}), {0, -0.0}));
  EXPECT_TRUE(SameBits(ComplexScale({1, -0.0}, 4), {4, -0.0}));
  EXPECT_TRUE(SameBits(ComplexMultiply({1, 2}, {3, 4}), {-5, 10}));
  EXPECT_TRUE(SameBits(ComplexMultiply({0, 0}, {-1, 0}), {-0.0, 0}));
  EXPECT_TRUE(SameBits(ComplexAdd({1, -0.0}, {-1, -0.0}), {0, -0.0}));
  EXPECT_TRUE(SameBits(ComplexSubtract({0, -0.0}, {0, 0}), {0, -0.0}));
}

// x·x - x·x is exactly 0 when each product is rounded on its own; a fused
// multiply-add keeps the rounding error of one product instead.
TEST(ComplexMultiply, ProductsAreNeverFused) {
  const double x = 1.0 + 0x1p-30;
  ASSERT_TRUE(SameBits(std::fma(x, x, -(x * x)), 0x1p-60));
  EXPECT_TRUE(SameBits(ComplexMultiply({x, x}, {x, x}).re, 0.0));
  EXPECT_TRUE(SameBits(ComplexSquare({x, x}).re, 0.0));
}

}  // namespace
}  // namespace zquad
