#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "complex/shown_digits.h"
#include "reference_notation.h"

// Whatever the solver takes as settled, the formatter shows the same text for
// every double within the error: sampled where it is hardest, around halves
// of the seventh decimal at every number of integer digits, and around the
// threshold of 1e-7.
namespace zquad {
namespace {

std::string Shown(double x) { return FormatComplex({x, 0}); }

// x − e ≤ y ≤ x + e, exactly: y's distance from x is computed without
// rounding where it matters, as a difference of nearby doubles.
bool Within(double y, double x, double e) { return std::fabs(y - x) <= e; }

TEST(ShownDigitsSettled, TheFormatterShowsOneTextWithinTheError) {
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int settled = 0;
  for (int i = 0; i < 200000; ++i) {
    const int digits = static_cast<int>(random() % 10) - 1;
    const double whole = std::floor(std::pow(10.0, digits) * (0.1 + 0.9 * unit(random)));
    const double units = std::floor(1e7 * unit(random));
    double x = whole + (units + 0.5 + 0.04 * (unit(random) - 0.5)) / 1e7;
    if (random() % 5 == 0) x = 1e-7 * (0.5 + 1.5 * unit(random));
    if (random() % 2 == 0) x = -x;
    const double e = std::pow(10.0, -6.0 - static_cast<double>(random() % 12)) * unit(random);
    if (!ShownDigitsSettled(x, e)) continue;
    ++settled;
    const std::string text = Shown(x);
    for (double y = x, step = 0; step < 64; ++step) {
      y = std::nextafter(y, INFINITY);
      if (!Within(y, x, e)) break;
      ASSERT_EQ(Shown(y), text) << x << " ± " << e << " at " << y;
    }
    for (double y = x, step = 0; step < 64; ++step) {
      y = std::nextafter(y, -INFINITY);
      if (!Within(y, x, e)) break;
      ASSERT_EQ(Shown(y), text) << x << " ± " << e << " at " << y;
    }
    for (const double y : {x - e, x + e}) {
      if (Within(y, x, e)) {
        ASSERT_EQ(Shown(y), text) << x << " ± " << e << " at " << y;
      }
    }
  }
  EXPECT_GT(settled, 100000);
}

}  // namespace
}  // namespace zquad
