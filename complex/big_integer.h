#pragma once

#include <compare>
#include <cstdint>
#include <vector>

// Signed integers of any size, for the few comparisons that decide a digit
// exactly. Only what those comparisons take: sums, products, shifts and
// powers of ten; no division.

namespace zquad {

class BigInteger {
 public:
  BigInteger() = default;
  explicit BigInteger(std::int64_t value);

  // value · 2^shift, shift ≥ 0.
  static BigInteger Shifted(std::int64_t value, int shift);
  static BigInteger PowerOfTen(int exponent);

  int Sign() const { return limbs_.empty() ? 0 : (negative_ ? -1 : 1); }
  bool IsZero() const { return limbs_.empty(); }

  BigInteger operator-() const;
  BigInteger Abs() const;
  // this · 2^shift, shift ≥ 0.
  BigInteger ShiftedLeft(int shift) const;

  friend BigInteger operator+(const BigInteger& x, const BigInteger& y);
  friend BigInteger operator-(const BigInteger& x, const BigInteger& y);
  friend BigInteger operator*(const BigInteger& x, const BigInteger& y);
  friend std::strong_ordering operator<=>(const BigInteger& x, const BigInteger& y);
  friend bool operator==(const BigInteger& x, const BigInteger& y) = default;

  // (hi + lo) · 2^exponent within about 2^-100 of the value, hi and lo
  // below 2^63 in magnitude; zero gives zeros. A first guess, not rounded
  // to a rule.
  void Approximate(double& hi, double& lo, int& exponent) const;

 private:
  // Magnitude, least significant limb first, with no leading zero limb.
  std::vector<std::uint32_t> limbs_;
  bool negative_ = false;

  void Trim();
  static std::vector<std::uint32_t> AddMagnitudes(const std::vector<std::uint32_t>& x,
                                                  const std::vector<std::uint32_t>& y);
  // x ≥ y.
  static std::vector<std::uint32_t> SubtractMagnitudes(const std::vector<std::uint32_t>& x,
                                                       const std::vector<std::uint32_t>& y);
  static int CompareMagnitudes(const std::vector<std::uint32_t>& x, const std::vector<std::uint32_t>& y);
};

}  // namespace zquad
