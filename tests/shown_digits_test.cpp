#include <gtest/gtest.h>

#include <cmath>

#include "complex/shown_digits.h"

namespace zquad {
namespace {

struct SettledCase {
  double part, error;
  bool settled;
};

// Settled where every value within the error shows the same digits: hidden
// below 1e-7 throughout, or shown with a seventh decimal that no value within
// the error rounds otherwise. A fraction just below a half of the seventh
// decimal (by 0.001 of it below 10^6, by 0.1 of it below 10^9), or any part
// from 10^9 on, is never settled.
TEST(ShownDigitsSettled, OnlyWhereNoValueWithinTheErrorShowsOtherDigits) {
  const SettledCase cases[] = {
      {5e-8, 1e-9, true},
      {-5e-8, 1e-9, true},
      {9.8e-8, 1e-9, false},  // might reach the threshold
      {1e-7, 0, false},
      {1.05e-7, 1e-12, true},
      {1.23456781, 1e-12, true},
      {-1.23456781, 1e-12, true},
      {1.23456785, 1e-12, false},     // a half of the seventh decimal
      {1.23456784995, 1e-12, false},  // within 0.001 below it
      {1.234567849, 1e-12, true},     // 0.01 below it
      {1.2345678515, 1e-12, true},    // above it
      {1.2345678515, 2e-9, false},    // the error reaches it
      {1.23456781, 1e-9, true},
      // Six integer digits: the near-half rule rounds up from 0.498 of a unit.
      {424443.86302164971, 9.3e-11, false},
      {424443.86302164, 9.3e-11, true},
      // Just above a half, so below the nearest whole unit: the offset from
      // it is negative, and the error reaches the half below.
      {3.9422102500000165, 1.8e-12, false},
      {-3.9422102500000165, 1.8e-12, false},
      {3.94221025001, 1e-15, true},
      {999999.12, 1e-10, true},
      {1e6, 0, true},
      {999999999.0, 1e-9, true},
      {123456789.0 + 3 * 0x1p-26, 1e-9, false},  // 0.447 of a unit: within 0.1 below a half
      {1e9, 0, false},
      {0.0, 0.0, true},
      {1.5, NAN, false},
      {1.5, INFINITY, false},
      {0.0, INFINITY, false},  // no bound: not even a zero is surely hidden
      {INFINITY, 0.0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownDigitsSettled(c.part, c.error), c.settled) << c.part << " ± " << c.error;
  }
}

}  // namespace
}  // namespace zquad
