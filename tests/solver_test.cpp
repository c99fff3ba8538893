#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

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
      {{0, 1},
       {0, 0},
       {1, 0},
       {{0, -4}, {0.7071067811865475, 0.7071067811865476}, {-0.7071067811865475, -0.7071067811865476}}},
      {{1, 0}, {0, 0}, {-1e-26, 0}, {{4e-26, 0}, {-1e-13, 0}, {1e-13, 0}}},
      // b² underflows in double arithmetic, which would make a double root
      // of −5e-201: the exact roots are −b and 0, and Δ = b² rounds to 0.
      {{1, 0}, {1e-200, 0}, {0, 0}, {{0, 0}, {-1e-200, 0}, {0, 0}}},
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
  // The large root, beyond 10^9, is the double nearest the exact one,
  // -499999999999.000010056…; the textbook one is a unit above it.
  EXPECT_TRUE(SameBits(plus.z1, {-0x1.d1a94a1ffc000p+38, 0}));
  EXPECT_TRUE(SameBits(minus.z2, {0x1.d1a94a1ffc000p+38, 0}));
  EXPECT_FALSE(SameBits(plus.z1, Textbook({2e-12, 0}, {1, 0}, {1, 0}).z1));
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
// so the mend starts where k² exceeds 64, between 8.1 and 8.15. Below, the
// textbook root is a few units off, but no shown digit can differ from the
// true root's: it stays.
TEST(SolveQuadratic, TextbookBitsKeptBelowTheThreshold) {
  // The small root 2c ÷ (−b + √Δ), from the numerator that did not cancel.
  const auto fromTheLargeRoot = [](double k) { return 2.0 / (k + std::sqrt(k * k - 4.0)); };
  for (double k : {2.0, 8.0, 8.1}) {
    const Solution s = Solve({1, 0}, {-k, 0}, {1, 0});
    const Solution t = Textbook({1, 0}, {-k, 0}, {1, 0});
    EXPECT_TRUE(SameBits(s.z1, t.z1)) << k;
    EXPECT_TRUE(SameBits(s.z2, t.z2)) << k;
  }
  // Just below the threshold the two forms differ, so the test above tells them apart.
  EXPECT_FALSE(SameBits(Textbook({1, 0}, {-8.1, 0}, {1, 0}).z1.re, fromTheLargeRoot(8.1)));
  for (double k : {8.15, 91.0, 1e4}) {
    const Solution s = Solve({1, 0}, {-k, 0}, {1, 0});
    const Solution t = Textbook({1, 0}, {-k, 0}, {1, 0});
    EXPECT_TRUE(SameBits(s.z1.re, fromTheLargeRoot(k))) << k;
    EXPECT_FALSE(SameBits(s.z1.re, t.z1.re)) << k;
    EXPECT_TRUE(SameBits(s.z2, t.z2)) << k;
  }
  for (double k : {91.0, 1e4}) {
    EXPECT_TRUE(SameBits(Solve({1, 0}, {-k, 0}, {1, 0}).z1.re, static_cast<double>(SmallRealRoot(1, -k, 1)))) << k;
  }
}

// The moderately separated roots once lost about 100 units in the last place
// of the large one: 221115597.5738461i where the root is 221115597.5738429i.
TEST(SolveQuadratic, ModeratelySeparatedRootsKeepTheSeventhDecimal) {
  const Solution s = Solve({0, 19}, {-3783771140445.0, 0}, {0, 837579766844475748550.0});
  // The exact root is 221115597.573842943062…i; its nearest double and the one below.
  const double nearest = 221115597.57384294;
  EXPECT_TRUE(SameBits(s.z1.im, nearest) || SameBits(s.z1.im, std::nextafter(nearest, 0.0)))
      << testing::Describe(s.z1.im);
  EXPECT_TRUE(SameBits(s.z1.re, 0.0));
  EXPECT_TRUE(SameBits(s.z2, {0.0, -199366965094.6791}));
  EXPECT_GT(std::fabs(Textbook({0, 19}, {-3783771140445.0, 0}, {0, 837579766844475748550.0}).z1.im - nearest), 1e-6);
}

// Expected values: the exact Δ and roots of the same double coefficients,
// computed with 80 digits and rounded to the nearest double; the zeros carry
// the signs the complex operations give them.
TEST(SolveQuadratic, NearlyDoubleRootsFromTheMendedDiscriminant) {
  const ExactCase cases[] = {
      // Roots 8.5 and 8.5000001 as typed; b² and 4ac agree to the last bit.
      {{1, 0},
       {-17.0000001, 0},
       {72.25000085, 0},
       {{2.4210854948923954e-14, -0.0}, {8.499999972200811, 0}, {8.50000012779919, -0.0}}},
      // Roots 2.5 + 1.5i and 2.5000001 + 1.5000001i: both parts of Δ cancel.
      {{1, 0},
       {-5.0000001, -3.0000001},
       {4.0000001, 7.5000004},
       {{2.664535347918218e-15, 1.9111821603654563e-14},
        {2.4999999976058147, 1.500000004403763},
        {2.5000001023941856, 1.500000095596237}}},
  };
  for (const auto& c : cases) {
    const Solution s = Solve(c.a, c.b, c.c);
    SCOPED_TRACE(::testing::Message() << "b = " << c.b.re << ", c = " << c.c.re);
    EXPECT_TRUE(SameBits(s.delta, c.expected.delta));
    EXPECT_TRUE(SameBits(s.z1, c.expected.z1));
    EXPECT_TRUE(SameBits(s.z2, c.expected.z2));
    EXPECT_FALSE(ComplexEqual(s.z1, s.z2));
  }
  // The plain discriminant had lost every digit of both parts.
  const Solution plain = Textbook({1, 0}, {-5.0000001, -3.0000001}, {4.0000001, 7.5000004});
  EXPECT_FALSE(SameBits(plain.delta.re, 2.664535347918218e-15));
  EXPECT_FALSE(SameBits(plain.delta.im, 1.9111821603654563e-14));
}

// Δ = b² − 4ac cancels by about 2,900 here, below the Δ mend's 8192, and the
// plain Δ moved the imaginary parts by 1e-7; the accurate roots are exact.
TEST(SolveQuadratic, CancellationBetweenTheMendsTakesTheAccurateRoots) {
  const Complex a{100, 0}, b{-7481800000, 0}, c{140039219197760000, 0};
  const Solution s = Solve(a, b, c);
  EXPECT_TRUE(SameBits(s.delta, {-38356439104000000, 0}));
  EXPECT_TRUE(SameBits(s.z1.re, 37409000) && SameBits(s.z1.im, -979240));
  EXPECT_TRUE(SameBits(s.z2.re, 37409000) && SameBits(s.z2.im, 979240));
  EXPECT_GT(std::fabs(Textbook(a, b, c).z2.im - 979240), 5e-8);
}

// Roots near 5·10^6 have unsettled seventh decimals, so the accurate roots
// are computed; the textbook root is one unit from them, within the three
// units that keep it, and stays.
TEST(SolveQuadratic, TextbookRootWithinThreeUnitsStays) {
  const Complex a{3, 0}, b{-0x1.d21d7d1e353f8p+23, 0}, c{0x1.49f81892691c3p+38, 0};
  const Solution s = Solve(a, b, c);
  const Solution t = Textbook(a, b, c);
  EXPECT_TRUE(SameBits(s.z2, t.z2));
  EXPECT_TRUE(SameBits(t.z2.re, 0x1.35523524dd2f1p+22));  // the accurate root is 0x1.35523524dd2f2p+22
}

// k = 2 + m·2^-28 has 30 significant bits, so k² − 4 is exact in a long double
// while the rounded k² loses its last bits. |Δ| · 8192 falls below k² + 4 up to
// m = 65540.
double Near2(int m) { return 2.0 + m * 0x1p-28; }
double ExactKSquaredMinus4(double k) { return static_cast<double>(static_cast<long double>(k) * k - 4.0L); }

TEST(SolveQuadratic, DiscriminantMendedOnlyWhereItCancelled) {
  ASSERT_GT(std::numeric_limits<long double>::digits, 60);
  const double mended = Near2(65539), kept = Near2(65543);

  // Real part: a = 1, b = −k, c = 1.
  EXPECT_TRUE(SameBits(Solve({1, 0}, {-mended, 0}, {1, 0}).delta.re, ExactKSquaredMinus4(mended)));
  EXPECT_TRUE(SameBits(Solve({1, 0}, {-kept, 0}, {1, 0}).delta.re, kept * kept - 4.0));
  ASSERT_FALSE(SameBits(kept * kept - 4.0, ExactKSquaredMinus4(kept)));
  ASSERT_FALSE(SameBits(mended * mended - 4.0, ExactKSquaredMinus4(mended)));

  // Imaginary part: b = (k, k) and c = 2i give Δ = (0, 2k² − 8) with the same
  // threshold; the real part cancels to an exact +0 either way.
  const Solution im = Solve({1, 0}, {mended, mended}, {0, 2});
  EXPECT_TRUE(SameBits(im.delta, {0.0, 2.0 * ExactKSquaredMinus4(mended)}));
  const Solution imKept = Solve({1, 0}, {kept, kept}, {0, 2});
  EXPECT_TRUE(SameBits(imKept.delta, {0.0, (2.0 * kept) * kept - 8.0}));
}

// The same cancellation scaled up: with c = 2^995 every operand can still be
// split and the textbook discriminant is mended; with c = 2^996 it cannot,
// and the exact discriminant of the scaled equation takes its place.
TEST(SolveQuadratic, DiscriminantOfHugeOperandsIsMendedToo) {
  const double k = Near2(65539);
  const Solution splittable = Solve({0x1p-39, 0}, {k * 0x1p478, 0}, {0x1p995, 0});
  EXPECT_TRUE(SameBits(splittable.delta.re, ExactKSquaredMinus4(k) * 0x1p956));
  const Solution tooLarge = Solve({0x1p-38, 0}, {k * 0x1p479, 0}, {0x1p996, 0});
  EXPECT_TRUE(SameBits(tooLarge.delta.re, ExactKSquaredMinus4(k) * 0x1p958));
  EXPECT_FALSE(SameBits(Textbook({0x1p-38, 0}, {k * 0x1p479, 0}, {0x1p996, 0}).delta.re, tooLarge.delta.re));
}

// Near 2^512 the textbook discriminant of b² − 4ac with 4ac = fl(b²) is 0;
// the true one is the rounding error of b²: with b = 2^512 − 2^459,
// b² = 2^1024 − 2^972 + 2^918 rounds to 2^1024 − 2^972.
TEST(SolveQuadratic, DiscriminantAtTheTopOfTheRange) {
  const double b = std::nextafter(0x1p512, 0.0);
  ASSERT_TRUE(SameBits(b, 0x1p512 - 0x1p459));
  const Complex a{0x1p498, 0}, c{(b * b) / 0x1p500, 0};
  ASSERT_TRUE(SameBits(Textbook(a, {b, 0}, c).delta.re, 0.0));
  const Solution s = Solve(a, {b, 0}, c);
  EXPECT_TRUE(SameBits(s.delta, {0x1p918, 0}));
  EXPECT_TRUE(WhatMayBeShown(s.delta, s.z1, s.z2).roots);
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
  Complex a, b, c;
  bool deltaShown, rootsShown;
};

// Only a value beyond the double range is left out: Δ on its own where only
// Δ is, the roots where a root is.
TEST(WhatMayBeShown, OnlyWhatIsBeyondTheDoubleRange) {
  const RangeCase cases[] = {
      {"the modulus of Δ overflowed", {1, 0}, {1e100, 0}, {1, 0}, true, true},
      {"the square root divided by zero", {1, 0}, {0, 0}, {0, 1e-171}, true, true},
      {"b² overflowed, Δ did not", {1e10, 0}, {1e155, 1e155}, {0, 5e299}, true, true},
      {"Δ is beyond the range", {1, 0}, {1e160, 0}, {1, 0}, false, true},
      {"a root is beyond the range", {1e-300, 0}, {1e10, 0}, {1, 0}, true, false},
      {"Δ and a root are beyond the range", {1e-200, 0}, {0, 1e200}, {1, 0}, false, false},
      {"silent underflow", {1, 0}, {1e-200, 0}, {0, 0}, true, true},
      {"an ordinary equation", {1, 0}, {-3, 0}, {2, 0}, true, true},
  };
  for (const auto& c : cases) {
    const Solution s = Solve(c.a, c.b, c.c);
    const Showable shown = WhatMayBeShown(s.delta, s.z1, s.z2);
    EXPECT_EQ(shown.delta, c.deltaShown) << c.what;
    EXPECT_EQ(shown.roots, c.rootsShown) << c.what;
  }
}

TEST(WhatMayBeShown, AnyNonFinitePartHidesItsValue) {
  const double inf = INFINITY, nan = NAN;
  EXPECT_FALSE(WhatMayBeShown({0, 0}, {nan, 0}, {0, 0}).roots);
  EXPECT_FALSE(WhatMayBeShown({0, 0}, {0, 0}, {0, -inf}).roots);
  EXPECT_TRUE(WhatMayBeShown({0, 0}, {nan, 0}, {0, 0}).delta);
  const Showable deltaBeyond = WhatMayBeShown({0, inf}, {0, 0}, {0, 0});
  EXPECT_FALSE(deltaBeyond.delta);
  EXPECT_TRUE(deltaBeyond.roots);
  EXPECT_TRUE(WhatMayBeShown({0, 0}, {0, 0}, {0, 0}).roots);
}

}  // namespace
}  // namespace zquad
