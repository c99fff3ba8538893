#include "complex/error_free.h"

#include <cassert>
#include <cstddef>

namespace zquad {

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
