#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bits.h"
#include "complex/solver.h"
#include "numtext/entry.h"
#include "numtext/format.h"
#include "numtext/parse.h"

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

struct Solution {
  Complex delta, z1, z2;
};

Solution SolveTyped(std::string_view a, std::string_view b, std::string_view c) {
  Solution s;
  SolveQuadratic(Typed(a), Typed(b), Typed(c), s.delta, s.z1, s.z2);
  return s;
}

// b·b rounded to double before 4·a·c is taken from it; with the product
// kept in extended precision the real part comes out 835626868301009410.
TEST(TypedEquations, EveryProductOfTheDiscriminantIsRoundedOnItsOwn) {
  const Solution s = SolveTyped("892,00+5439938i", "914164474-8355689.6234593500i", "15i");
  EXPECT_TRUE(SameBits(s.delta, {0x1.7317c6b33b523p+59, -0x1.b2326f5ba9857p+53}));
  EXPECT_EQ(FormatComplex(s.delta), "835626868301009280-15276949219127470i");
  EXPECT_TRUE(WhatMayBeShown(s.delta, s.z1, s.z2).roots);
}

// |Δ| is about 10^464: beyond the double range, though within the x87's
// wider exponent range, where the roots would come out finite.
TEST(TypedEquations, ModulusBeyondTheDoubleRangeIsOutOfRange) {
  const Solution s = SolveTyped("1", "1" + std::string(116, '0'), "1");
  const Showable shown = WhatMayBeShown(s.delta, s.z1, s.z2);
  EXPECT_TRUE(shown.delta);
  EXPECT_FALSE(shown.roots);
}

}  // namespace
}  // namespace zquad
