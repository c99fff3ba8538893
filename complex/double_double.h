#pragma once

#include <span>

// Reals carried as an unevaluated sum of two doubles, hi + lo with |lo| at
// most half a unit in the last place of hi: about 106 bits. Built from the
// error-free transformations, so they need every operation rounded on its
// own, in the order written. Operands stay far inside the double range.

namespace zquad {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;
};

DoubleDouble Add(DoubleDouble x, DoubleDouble y);
DoubleDouble Negate(DoubleDouble x);
DoubleDouble Subtract(DoubleDouble x, DoubleDouble y);
DoubleDouble Multiply(DoubleDouble x, DoubleDouble y);
DoubleDouble Multiply(DoubleDouble x, double y);
DoubleDouble Divide(DoubleDouble x, DoubleDouble y);
// x ≥ 0.
DoubleDouble SquareRoot(DoubleDouble x);
DoubleDouble Scale(DoubleDouble x, int powerOfTwo);
// hi + lo rounded once.
double Rounded(DoubleDouble x);

// The exact sum of the terms to about 106 bits, however much they cancel:
// three passes of error-free sums gather the value in the last term, and
// the rest is added to it. The terms are overwritten.
DoubleDouble AccurateSum(std::span<double> terms);

}  // namespace zquad
