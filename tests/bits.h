/*
 * Compares doubles and complex values by their bit patterns for test assertions, and on a mismatch
 * prints each value in decimal and hex.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "complex/complex.h"

namespace zquad::testing {

inline std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

inline std::string Describe(double x) {
  // The longest text takes 46 bytes: 24 for the number, 21 for the bracketed hex, and the
  // terminator.
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016llx)", x, static_cast<unsigned long long>(Bits(x)));
  return text;
}

// Same bits, signs of zero included.
inline ::testing::AssertionResult SameBits(double actual, double expected) {
  // Unlike ==, this lets a NaN match a NaN with the same payload.
  if (Bits(actual) == Bits(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

inline ::testing::AssertionResult SameBits(Complex actual, Complex expected) {
  if (Bits(actual.re) == Bits(expected.re) && Bits(actual.im) == Bits(expected.im)) {
    return ::testing::AssertionSuccess();
  }
  // Both parts are printed even if only one differs.
  return ::testing::AssertionFailure() << "(" << Describe(actual.re) << ", " << Describe(actual.im) << ") is not ("
                                       << Describe(expected.re) << ", " << Describe(expected.im) << ")";
}

}  // namespace zquad::testing
