#pragma once

#include <array>
#include <cstdint>

namespace zquad {

// A decimal 0.d1d2…dn · 10^pointPos, the digits held as the characters
// '0'-'9'; n = 0 stands for zero. Both conversions keep at most 19
// significant digits, the text reader 19 and the fixed-point writer 17.
struct Decimal {
  static constexpr int kCapacity = 19;
  char digits[kCapacity];
  int count = 0;
  std::int64_t pointPos = 0;
};

// The powers of ten a double holds exactly: 10^0 to 10^22.
inline constexpr int kExactPowersOfTen = 23;
inline constexpr auto kPowersOfTen = [] {
  std::array<double, kExactPowersOfTen> powers{};
  powers[0] = 1.0;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10.0;
  return powers;
}();

// Adds one unit of the last digit held. Nines that become ten turn into
// zeros and carry to the left; a carry past the first digit, or into an
// empty decimal, leaves a 1 in front followed by those zeros, one power of
// ten higher. The count of digits never shrinks.
void AddOneInLastPlace(Decimal& d);

}  // namespace zquad
