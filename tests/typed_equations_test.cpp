#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "bits.h"
#include "complex/solver.h"
#include "numtext/shown_form.h"
#include "reference_notation.h"

// Equations as typed at the prompts, read, solved and written as the screen
// writes them: cases where arithmetic that is not rounded to double after
// every operation (the x87 unit) shows other digits or other lines.
namespace zquad {
namespace {

using testing::SameBits;

Complex Typed(std::string_view entry) {
  const std::string normalised = NormaliseEntry(entry);
  EXPECT_TRUE(IsWellFormedEntry(normalised)) << entry;
  return ParseComplex(normalised);
}

// The values and the texts the screen shows of them.
struct TypedSolution {
  Complex delta, z1, z2;
  std::string deltaText, z1Text, z2Text;
};

TypedSolution SolveTyped(std::string_view a, std::string_view b, std::string_view c) {
  const Solution s = SolveEquation(Typed(a), Typed(b), Typed(c));
  return {s.delta,
          s.z1,
          s.z2,
          std::string(ComplexText(ShownValueOf(s, Value::kDelta)).View()),
          std::string(ComplexText(ShownValueOf(s, Value::kZ1)).View()),
          std::string(ComplexText(ShownValueOf(s, Value::kZ2)).View())};
}

// The exact real part of Δ is 835626868301009369.74: the seventeen digits
// shown are its own, not those of its double, 835626868301009408, nor those
// of any arithmetic in another precision.
TEST(TypedEquations, EveryProductOfTheDiscriminantIsRoundedOnItsOwn) {
  const TypedSolution s = SolveTyped("892,00+5439938i", "914164474-8355689.6234593500i", "15i");
  EXPECT_TRUE(SameBits(s.delta, {0x1.7317c6b33b524p+59, -0x1.b2326f5ba9857p+53}));
  EXPECT_EQ(s.deltaText, "835626868301009370-15276949219127470i");
  EXPECT_TRUE(WhatMayBeShown(s.delta, s.z1, s.z2).roots);
}

// |Δ| is about 10^232, so its modulus is beyond the double range (once out of
// range), though the roots, -10^116 and -10^-116, are not: both are shown.
TEST(TypedEquations, ModulusBeyondTheDoubleRangeStillGivesTheRoots) {
  const TypedSolution s = SolveTyped("1", "1" + std::string(116, '0'), "1");
  const Showable shown = WhatMayBeShown(s.delta, s.z1, s.z2);
  EXPECT_TRUE(shown.delta);
  EXPECT_TRUE(shown.roots);
  EXPECT_EQ(s.z1Text, "-1" + std::string(116, '0'));
  EXPECT_EQ(s.z2Text, "0");
}

struct TypedCase {
  const char* what;
  std::string a, b, c;
  // The texts of Δ (empty where it is left out) and of the roots.
  std::string delta, z1, z2;
  Complex trueZ1, trueZ2;  // the nearest doubles to the true roots
};

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

// Within four units in the last place of the true value's modulus, in both
// parts: the most that the shown digits of a root may be off by.
::testing::AssertionResult NearTheTrueValue(Complex z, Complex truth) {
  const double modulus = std::hypot(truth.re, truth.im);
  const double unit = std::nextafter(modulus, INFINITY) - modulus;
  if (std::fabs(z.re - truth.re) <= 4 * unit && std::fabs(z.im - truth.im) <= 4 * unit) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << testing::Describe(z.re) << ", " << testing::Describe(z.im)
                                       << ") is more than four units from (" << testing::Describe(truth.re) << ", "
                                       << testing::Describe(truth.im) << ")";
}

// Where the textbook arithmetic went wrong: an underflowed modulus, a range
// left by the arithmetic though not by the roots, and cancellations between
// the mends. The roots' texts and values are the true roots' (of the doubles
// read, with 90 digits); Δ's texts are the true Δ's.
TEST(TypedEquations, TheRightRootsAtEveryMagnitude) {
  const double r82 = 0x1.576b28818c5d5p-271, r76 = 0x1.38449e6fcd02ap-251, r86 = 0x1.63db04b038c7ep-285;
  const TypedCase cases[] = {
      {"Δ's real part subnormal, its imaginary one below 1.57e-162",
       "1",
       "0." + Zeros(161) + "316",
       "0." + Zeros(162) + "25i",
       "0",
       "0",
       "0",
       {-r82, r82},
       {r82, -r82}},
      {"the same with a small a",
       "0,0000000000011",
       "0." + Zeros(161) + "316",
       "0." + Zeros(162) + "25i",
       "0",
       "0",
       "0",
       {-r76, r76},
       {r76, -r76}},
      {"z² − 3z + 2 times 10^80, b² overflows",
       "1" + Zeros(80),
       "-3" + Zeros(80),
       "2" + Zeros(80),
       "99999999999999921" + Zeros(143),
       "1",
       "2",
       {0x1.0000000000001p+0, 0},
       {0x1.fffffffffffffp+0, 0}},
      {"the square root divided by zero", "1", "0", "0." + Zeros(170) + "1i", "0", "0", "0", {-r86, r86}, {r86, -r86}},
      {"roots 1e89 and 1e-78 apart",
       "0,0000000000011",
       "12" + Zeros(76),
       "1",
       "143999999999999980" + Zeros(137),
       "-10909090909090909" + Zeros(73),
       "0",
       {-0x1.b6b658efa326dp+295, 0},
       {-0x1.ee0bd6ded46c5p-257, 0}},
      {"Δ cancels by about 2,900",
       "100",
       "-7481800000",
       "140039219197760000",
       "-38356439104000000",
       "37409000-979240i",
       "37409000+979240i",
       {0x1.1d68740000000p+25, -0x1.de25000000000p+19},
       {0x1.1d68740000000p+25, 0x1.de25000000000p+19}},
      {"roots 56 apart in size",
       "4",
       "-5240231372.384",
       "118010280044542045.087932",
       "25571860355404825000",
       "22921084.187",
       "1287136758.909",
       {0x1.5dbf7c2fdf3b7p+24, 0},
       {0x1.32e097dba2d0ep+30, 0}},
      // The textbook Δ, -3.94221025000001650, lies 3e-14 above the half that
      // the true one, -3.94221024999998545, lies below.
      {"Δ just below a half of the seventh decimal",
       "3,61",
       "44,59072",
       "137,96914961",
       "-3.9422102",
       "-6.176-0.275i",
       "-6.176+0.275i",
       {-0x1.8b4395810624ep+2, -0x1.1999999999991p-2},
       {-0x1.8b4395810624ep+2, 0x1.1999999999991p-2}},
      {"Δ beyond the double range, the roots not",
       "1",
       "1" + Zeros(200),
       "1",
       "",
       "-99999999999999997" + Zeros(183),
       "0",
       {-0x1.4e718d7d7625ap+664, 0},
       {-0x1.87e92154ef7acp-665, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TypedSolution s = SolveTyped(c.a, c.b, c.c);
    const Showable shown = WhatMayBeShown(s.delta, s.z1, s.z2);
    ASSERT_TRUE(shown.roots);
    EXPECT_EQ(shown.delta ? s.deltaText : "", c.delta);
    EXPECT_EQ(s.z1Text, c.z1);
    EXPECT_EQ(s.z2Text, c.z2);
    EXPECT_TRUE(NearTheTrueValue(s.z1, c.trueZ1));
    EXPECT_TRUE(NearTheTrueValue(s.z2, c.trueZ2));
  }
}

}  // namespace
}  // namespace zquad
