#include "numtext/nearest_double.h"

#include <array>
#include <bit>
#include <cassert>

#include "numtext/decimal.h"

namespace zquad {

namespace {

// An unsigned integer of 128 bits.
struct Wide {
  std::uint64_t high = 0, low = 0;
};

// The full product, from four products of 32-bit halves, as every target
// has them.
Wide Product(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & kHalf, aHigh = a >> 32, bLow = b & kHalf, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
  return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
}

// Shifted left by 0 to 127 places, where no set bit leaves the top.
Wide ShiftedLeft(Wide x, int places) {
  assert(places >= 0 && places < 128);
  if (places == 0) return x;
  if (places >= 64) return {x.low << (places - 64), 0};
  return {(x.high << places) | (x.low >> (64 - places)), x.low << places};
}

int Compare(Wide a, Wide b) {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  return 0;
}

// 5^0 to 5^27.
constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kLongestScale + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
constexpr int kExponentBias = 1075;  // of the integer significand

// The sign of integer · 10^scale minus the midpoint between a positive
// normal double and the next one up, (2m + 1) · 2^(e − 1) for the double
// m · 2^e. Both sides are brought to a common power of two by shifting one
// of them; they then differ by a few units of the last place at most, and
// neither leaves 128 bits: the larger unshifted one is below 2^64 · 5^27,
// which is below 2^127.
int AgainstUpperMidpoint(std::uint64_t integer, int scale, double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>(bits >> 52) - kExponentBias;
  const std::uint64_t midpoint = 2 * ((bits & (kHiddenBit - 1)) | kHiddenBit) + 1;
  const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
  // value = left · 2^leftPower, midpoint = right · 2^rightPower
  const Wide left = scale >= 0 ? Product(integer, five) : Wide{0, integer};
  const Wide right = scale >= 0 ? Wide{0, midpoint} : Product(midpoint, five);
  const int apart = scale - (exponent - 1);
  return apart >= 0 ? Compare(ShiftedLeft(left, apart), right) : Compare(left, ShiftedLeft(right, -apart));
}

Wide Difference(Wide larger, Wide smaller) {
  return {larger.high - smaller.high - (larger.low < smaller.low ? 1 : 0), larger.low - smaller.low};
}

// Whether integer · 10^scale is one of the reals that round to the positive
// normal double x = m · 2^e: whether it lies less than half a unit of the
// last place from x, or just half a unit with m even. The distance is taken
// exactly, all three terms brought to the lowest power of two among them;
// below a power of two, where the units are half as large, the answer is
// left to the comparisons with the midpoints.
bool RoundsTo(std::uint64_t integer, int scale, double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>(bits >> 52) - kExponentBias;
  const std::uint64_t significand = (bits & (kHiddenBit - 1)) | kHiddenBit;
  const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
  // value = v · 2^scale, x = m · 2^exponent, half a unit = h · 2^(exponent − 1),
  // all times 5^-scale where the scale is negative.
  const Wide v = scale >= 0 ? Product(integer, five) : Wide{0, integer};
  const Wide m = scale >= 0 ? Wide{0, significand} : Product(significand, five);
  const Wide h{0, scale >= 0 ? 1 : five};
  const int lowest = scale < exponent - 1 ? scale : exponent - 1;
  const Wide value = ShiftedLeft(v, scale - lowest), own = ShiftedLeft(m, exponent - lowest);
  const Wide half = ShiftedLeft(h, exponent - 1 - lowest);
  const bool above = Compare(value, own) >= 0;
  if (!above && significand == kHiddenBit) return false;
  const int apart = Compare(above ? Difference(value, own) : Difference(own, value), half);
  return apart < 0 || (apart == 0 && (significand & 1) == 0);
}

double Up(double x) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + 1); }
double Down(double x) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - 1); }
bool OddSignificand(double x) { return (std::bit_cast<std::uint64_t>(x) & 1) != 0; }

constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;
// The largest power of ten a double holds exactly.
constexpr int kExactScale = kExactPowersOfTen - 1;

double Scaled(std::uint64_t integer, int scale) {
  // Converted as a signed integer, which a 32-bit x86 build does without an
  // x87 addition.
  const auto exact = static_cast<double>(static_cast<std::int64_t>(integer));
  const double power = kPowersOfTen[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
  return scale < 0 ? exact / power : exact * power;
}

}  // namespace

std::optional<double> NearestScaled(std::uint64_t integer, std::int64_t scale) {
  if (integer == 0) return 0.0;
  for (; scale > kExactScale && integer <= kExactIntegers / 10; --scale) integer *= 10;
  // Both operands exact: one rounding.
  if (integer <= kExactIntegers && scale >= -kExactScale && scale <= kExactScale) {
    return Scaled(integer, static_cast<int>(scale));
  }
  if (scale < -kLongestScale || scale > kLongestScale) return std::nullopt;
  return NearestDouble(integer, static_cast<int>(scale));
}

double NearestDouble(std::uint64_t integer, int scale) {
  assert(integer != 0 && scale >= -kLongestScale && scale <= kLongestScale);
  // Within a few units of the last place: up to four roundings of half a
  // unit each.
  double x = static_cast<double>(integer);
  for (int left = scale < 0 ? -scale : scale; left > 0; left -= kExactScale) {
    const double power = kPowersOfTen[static_cast<std::size_t>(left < kExactScale ? left : kExactScale)];
    x = scale < 0 ? x / power : x * power;
  }
  if (RoundsTo(integer, scale, x)) return x;
  // A tie goes to the even neighbour.
  for (int above = AgainstUpperMidpoint(integer, scale, x); above > 0 || (above == 0 && OddSignificand(x));
       above = AgainstUpperMidpoint(integer, scale, x)) {
    x = Up(x);
  }
  for (int below = AgainstUpperMidpoint(integer, scale, Down(x)); below < 0 || (below == 0 && OddSignificand(x));
       below = AgainstUpperMidpoint(integer, scale, Down(x))) {
    x = Down(x);
  }
  return x;
}

}  // namespace zquad
