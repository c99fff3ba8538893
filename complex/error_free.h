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

// value + error = a + b exactly, value = a + b rounded.
ValueAndError TwoSum(double a, double b);

// high + low = a exactly, each half with at most 26 significant bits, so
// that products of halves are exact.
ValueAndError Split(double a);

// value + error = a × b exactly (barring underflow), value = a × b rounded.
// Needs |a|, |b| below about 2^996 so that the splitting does not overflow.
ValueAndError TwoProduct(double a, double b);

// x · y as accurate as if computed in twice the working precision, then
// rounded once. x and y have the same length, at least one.
double Dot2(std::span<const double> x, std::span<const double> y);

}  // namespace zquad
