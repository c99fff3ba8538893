#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "bits.h"
#include "complex/solver.h"

namespace zquad {
namespace {

using testing::SameBits;

struct Solution {
  Complex delta, z1, z2;
};

Solution Solve(Complex a, Complex b, Complex c) {
  Solution s;
  SolveQuadratic(a, b, c, s.delta, s.z1, s.z2);
  return s;
}

// The textbook roots (−b ∓ √Δ) ÷ 2a, step by step, for the cases where no
// cancellation is mended.
Solution Textbook(Complex a, Complex b, Complex c) {
  Solution s;
  s.delta = ComplexSubtract(ComplexSquare(b), ComplexMultiply(ComplexScale(a, 4), c));
  const Complex root = ComplexSqrt(s.delta);
  const Complex twoA = ComplexScale(a, 2);
  s.z1 = ComplexDivide(ComplexSubtract(ComplexNegate(b), root), twoA);
  s.z2 = ComplexDivide(ComplexAdd(ComplexNegate(b), root), twoA);
  return s;
}

struct ExactCase {
  Complex a, b, c;
  Solution expected;
};

TEST(SolveQuadratic, KnownEquationsToTheBit) {
  const double half = 0.8660254037844386;
  const ExactCase cases[] = {
      {{1, 0}, {-3, 0}, {2, 0}, {{1, -0.0}, {1, 0}, {2, -0.0}}},
      {{1, 0}, {2, 0}, {1, 0}, {{0, 0}, {-1, 0}, {-1, 0}}},
      {{1, 0}, {0, 0}, {1, 0}, {{-4, 0}, {-0.0, -1}, {0, 1}}},
      {{1, 0}, {1, 0}, {1, 0}, {{-3, 0}, {-0.5, -half}, {-0.5, half}}},
      {{0, 1}, {0, 0}, {1, 0},
       {{0, -4}, {0.7071067811865475, 0.7071067811865476}, {-0.7071067811865475, -0.7071067811865476}}},
      {{1, 0}, {0, 0}, {-1e-26, 0}, {{4e-26, 0}, {-1e-13, 0}, {1e-13, 0}}},
      // b² underflows silently: a double root.
      {{1, 0}, {1e-200, 0}, {0, 0}, {{0, 0}, {-5e-201, 0}, {-5e-201, 0}}},
  };
  for (const auto& c : cases) {
    const Solution s = Solve(c.a, c.b, c.c);
    SCOPED_TRACE(::testing::Message() << "b = " << c.b.re << ", c = " << c.c.re);
    EXPECT_TRUE(SameBits(s.delta, c.expected.delta));
    EXPECT_TRUE(SameBits(s.z1, c.expected.z1));
    EXPECT_TRUE(SameBits(s.z2, c.expected.z2));
  }
}

TEST(SolveQuadratic, CloseRootsAreOneDoubleRoot) {
  const Solution tiny = Solve({1, 0}, {0, 0}, {-1e-26, 0});
  EXPECT_TRUE(ComplexEqual(tiny.z1, tiny.z2));
  const Solution apart = Solve({1, 0}, {-3, 0}, {2, 0});
  EXPECT_FALSE(ComplexEqual(apart.z1, apart.z2));
}

// The small root of a·z² + b·z + c with real coefficients, without
// cancellation, in extended precision.
long double SmallRealRoot(long double a, long double b, long double c) {
  const long double root = std::sqrt(b * b - 4 * a * c);
  return 2 * c / (b > 0 ? -b - root : -b + root);
}

TEST(SolveQuadratic, FarApartRootsKeepTheSmallOne) {
  // b > 0 cancels in −b + √Δ (z2); b < 0 in −b − √Δ (z1).
  const Solution plus = Solve({2e-12, 0}, {1, 0}, {1, 0});
  const Solution minus = Solve({2e-12, 0}, {-1, 0}, {1, 0});
  const double small = static_cast<double>(SmallRealRoot(2e-12L, 1, 1));
  // The mended root's imaginary zero may carry either sign; it is never shown.
  EXPECT_TRUE(SameBits(plus.z2.re, small));
  EXPECT_TRUE(SameBits(minus.z1.re, -small));
  EXPECT_EQ(plus.z2.im, 0.0);
  EXPECT_EQ(minus.z1.im, 0.0);
  EXPECT_TRUE(SameBits(plus.z1, Textbook({2e-12, 0}, {1, 0}, {1, 0}).z1));
  EXPECT_TRUE(SameBits(minus.z2, Textbook({2e-12, 0}, {-1, 0}, {1, 0}).z2));
  // The textbook formula had lost the sixth decimal.
  EXPECT_GT(std::fabs(Textbook({2e-12, 0}, {1, 0}, {1, 0}).z2.re - small), 1e-6);
}

TEST(SolveQuadratic, FarApartComplexRoots) {
  const Complex a{0, 1e-11}, b{1, 1}, c{2, -1};
  const Solution s = Solve(a, b, c);
  // With a this small the small root is close to −c/b = −0.5 + 1.5i.
  using LC = std::complex<long double>;
  const LC la(a.re, a.im), lb(b.re, b.im), lc(c.re, c.im), z(s.z2.re, s.z2.im);
  const LC residual = la * z * z + lb * z + lc;
  EXPECT_LT(std::abs(residual), 1e-15L);
  EXPECT_NEAR(s.z2.re, -0.5, 1e-9);
  EXPECT_NEAR(s.z2.im, 1.5, 1e-9);
  const Solution textbook = Textbook(a, b, c);
  EXPECT_GT(std::abs(LC(textbook.z2.re, textbook.z2.im) - z), 1e-7L);
  EXPECT_TRUE(SameBits(s.z1, textbook.z1));
}

// With a = 1 and c = 1 the numerator of the small root is about 2/k of B = 2k,
// so the mend starts where k² exceeds 8192, between 90 and 91.
TEST(SolveQuadratic, TextbookBitsKeptBelowTheThreshold) {
  for (double k : {2.0, 10.0, 90.0}) {
    const Solution s = Solve({1, 0}, {-k, 0}, {1, 0});
    const Solution t = Textbook({1, 0}, {-k, 0}, {1, 0});
    EXPECT_TRUE(SameBits(s.z1, t.z1)) << k;
    EXPECT_TRUE(SameBits(s.z2, t.z2)) << k;
  }
  for (double k : {91.0, 1e4}) {
    const Solution s = Solve({1, 0}, {-k, 0}, {1, 0});
    const Solution t = Textbook({1, 0}, {-k, 0}, {1, 0});
    EXPECT_TRUE(SameBits(s.z1, {static_cast<double>(SmallRealRoot(1, -k, 1)), 0.0})) << k;
    EXPECT_TRUE(SameBits(s.z2, t.z2)) << k;
  }
}

// x² rounded and subtracted from itself is 0, but a fused multiply-add
// leaves the rounding error 2^-60 in the real part of b² and so of Δ.
TEST(SolveQuadratic, DiscriminantIsNeverFused) {
  const double x = 1.0 + 0x1p-30;
  ASSERT_TRUE(SameBits(std::fma(x, x, -(x * x)), 0x1p-60));
  const Solution s = Solve({1, 0}, {x, x}, {0x1p-70, 0});
  EXPECT_TRUE(SameBits(s.delta.re, -0x1p-68));
  EXPECT_TRUE(SameBits(s.delta.im, (2 * x) * x));
}

struct RangeCase {
  const char* what;
  Complex b, c;
  bool deltaShown, rootsShown;
};

TEST(WhatMayBeShown, OnlyFiniteValuesComputedInRange) {
  const RangeCase cases[] = {
      {"the modulus overflows", {1e100, 0}, {1, 0}, true, false},
      {"the square root divides by zero", {0, 0}, {0, 1e-171}, true, false},
      {"b² overflows", {1e160, 0}, {1, 0}, false, false},
      {"silent underflow", {1e-200, 0}, {0, 0}, true, true},
      {"an ordinary equation", {-3, 0}, {2, 0}, true, true},
  };
  for (const auto& c : cases) {
    const Solution s = Solve({1, 0}, c.b, c.c);
    const Showable shown = WhatMayBeShown(s.delta, s.z1, s.z2);
    EXPECT_EQ(shown.delta, c.deltaShown) << c.what;
    EXPECT_EQ(shown.roots, c.rootsShown) << c.what;
  }
}

TEST(WhatMayBeShown, AnyNonFinitePartHidesTheRoots) {
  const double inf = INFINITY, nan = NAN;
  EXPECT_FALSE(WhatMayBeShown({0, 0}, {nan, 0}, {0, 0}).roots);
  EXPECT_FALSE(WhatMayBeShown({0, 0}, {0, 0}, {0, -inf}).roots);
  EXPECT_FALSE(WhatMayBeShown({0, inf}, {0, 0}, {0, 0}).roots);
  EXPECT_TRUE(WhatMayBeShown({0, 0}, {0, 0}, {0, 0}).roots);
}

}  // namespace
}  // namespace zquad
