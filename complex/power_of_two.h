#pragma once

// Exact scaling by powers of two, with the same bits on every target: the
// factors are built from their bit patterns and applied by multiplication,
// which rounds only where the result leaves the normal range.

namespace zquad {

// 2^k for k from -1022 to 1023.
double PowerOfTwo(int k);

// x · 2^k, in steps that stay exact until the last one, so that a result
// below the normal range is rounded once.
double ScaleByPowerOfTwo(double x, int k);

// The exponent of |x| (2^e ≤ |x| < 2^(e+1)), subnormals included; x is
// finite and not zero.
int BinaryExponent(double x);

}  // namespace zquad
