#pragma once

#include <span>

// Error-free transformations: a sum or product of doubles as its rounded
// value plus the exact rounding error, and a dot product evaluated as if in
// twice the working precision. They need every operation rounded on its own,
// in the order written; a fused multiply-add or a reassociation breaks them.

namespace zquad {

struct ValueAndError {
  double value = 0.0;
  double error = 0.0;
};

// Defined here so that the accurate sums and products, which take dozens of
// them, inline them.

// value + error = a + b exactly, value = a + b rounded.
inline ValueAndError TwoSum(double a, double b) {
  const double x = a + b;
  const double z = x - a;
  const double y = (a - (x - z)) + (b - z);
  return {x, y};
}

// high + low = a exactly, each half with at most 26 significant bits, so
// that products of halves are exact. 2^27 + 1 splits a 53-bit significand
// into two halves of 26 bits.
inline ValueAndError Split(double a) {
  constexpr double kSplitFactor = 134217729.0;
  const double c = kSplitFactor * a;
  const double high = c - (c - a);
  const double low = a - high;
  return {high, low};
}

// value + error = a × b exactly (barring underflow), value = a × b rounded.
// Needs |a|, |b| below about 2^996 so that the splitting does not overflow.
inline ValueAndError TwoProduct(double a, double b) {
  const double x = a * b;
  const ValueAndError aHalves = Split(a);
  const ValueAndError bHalves = Split(b);
  const double a1 = aHalves.value, a2 = aHalves.error;
  const double b1 = bHalves.value, b2 = bHalves.error;
  const double y = a2 * b2 - (((x - a1 * b1) - a2 * b1) - a1 * b2);
  return {x, y};
}

// x · y as accurate as if computed in twice the working precision, then
// rounded once. x and y have the same length, at least one.
double Dot2(std::span<const double> x, std::span<const double> y);

}  // namespace zquad
