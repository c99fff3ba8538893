#include "complex/error_free.h"

#include <cassert>
#include <cstddef>

namespace zquad {

namespace {
// 2^27 + 1 splits a 53-bit significand into two halves of 26 bits.
constexpr double kSplitFactor = 134217729.0;
}  // namespace

ValueAndError TwoSum(double a, double b) {
  const double x = a + b;
  const double z = x - a;
  const double y = (a - (x - z)) + (b - z);
  return {x, y};
}

ValueAndError Split(double a) {
  const double c = kSplitFactor * a;
  const double high = c - (c - a);
  const double low = a - high;
  return {high, low};
}

ValueAndError TwoProduct(double a, double b) {
  const double x = a * b;
  const ValueAndError aHalves = Split(a);
  const ValueAndError bHalves = Split(b);
  const double a1 = aHalves.value, a2 = aHalves.error;
  const double b1 = bHalves.value, b2 = bHalves.error;
  const double y = a2 * b2 - (((x - a1 * b1) - a2 * b1) - a1 * b2);
  return {x, y};
}

// The rounded sum is carried in p; every rounding error, of the products and
// of the sums, is gathered in s and added once at the end.
double Dot2(std::span<const double> x, std::span<const double> y) {
  assert(!x.empty() && x.size() == y.size());
  const ValueAndError first = TwoProduct(x[0], y[0]);
  double p = first.value;
  double s = first.error;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const ValueAndError product = TwoProduct(x[i], y[i]);
    const ValueAndError sum = TwoSum(p, product.value);
    p = sum.value;
    s = s + (sum.error + product.error);
  }
  return p + s;
}

}  // namespace zquad
