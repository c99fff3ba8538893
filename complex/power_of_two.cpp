/*
 * Scales doubles by powers of two assembled from exponent bits, splitting any exponent one factor
 * cannot hold.
 */
#include "complex/power_of_two.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace zquad {

namespace {
constexpr int kExponentBias = 1023;
constexpr int kLargestExponent = 1023;
constexpr int kSmallestNormalExponent = -1022;
constexpr int kSignificandBits = 52;
}  // namespace

double PowerOfTwo(int k) {
  // For k = 1 the exponent field is 1024, giving 2.0; k = -1023 would give 0.0.
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + kExponentBias) << kSignificandBits);
}

double ScaleByPowerOfTwo(double x, int k) {
  while (k > kLargestExponent) {
    x *= PowerOfTwo(kLargestExponent);
    k -= kLargestExponent;
  }
  // k = -1100 takes one pass, leaving -78 for the final multiplication.
  while (k < kSmallestNormalExponent) {
    x *= PowerOfTwo(kSmallestNormalExponent);
    k -= kSmallestNormalExponent;
  }
  return x * PowerOfTwo(k);
}

// Zero yields FP_ILOGB0, not an exponent.
int BinaryExponent(double x) { return std::ilogb(x); }

}  // namespace zquad
