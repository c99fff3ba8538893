#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace zquad {

// Eight bytes of a text as one word, the first byte lowest.
inline std::uint64_t EightBytes(const char* p) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, sizeof word);
  } else {
    for (int k = 7; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(p[k]);
  }
  return word;
}

// Whether the eight bytes from p on are all digits: each must have 3 as its
// high nibble, and adding 6 must not carry out of its low nibble. A byte of
// 0xFA or more carries into its neighbour, but fails the first test itself.
inline bool EightDigits(const char* p) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kSixes = 0x0606060606060606u;
  constexpr std::uint64_t kThrees = 0x3333333333333333u;
  const std::uint64_t word = EightBytes(p);
  return ((word & kHigh) | (((word + kSixes) & kHigh) >> 4)) == kThrees;
}

// The value of eight digits from p on, in three steps instead of eight:
// neighbouring digits are joined into pairs, pairs into fours, fours into
// the eight.
inline std::uint32_t EightDigitsValue(const char* p) {
  std::uint64_t word = EightBytes(p) - 0x3030303030303030u;
  // Each byte's pair with the byte above it: 10·d(k) + d(k+1) in every
  // other byte.
  word = word * 10 + (word >> 8);
  const std::uint64_t pairs = word & 0x000000FF000000FFu, nextPairs = (word >> 16) & 0x000000FF000000FFu;
  // Pairs 0 and 2 times 10^6 and 10^2, pairs 1 and 3 times 10^4 and 1,
  // summed in the upper half.
  return static_cast<std::uint32_t>(
      (pairs * (100 + (std::uint64_t{1000000} << 32)) + nextPairs * (1 + (std::uint64_t{10000} << 32))) >> 32);
}

}  // namespace zquad
