#include "numtext/nearest_double.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "bits.h"

namespace zquad {
namespace {

using testing::SameBits;

// integer · 10^scale as the C library reads it, correctly rounded. (A
// 32-bit x86 from_chars computes its short cases in the x87 unit and may
// round them twice.)
double Library(std::uint64_t integer, int scale) {
  const std::string text = std::to_string(integer) + "e" + std::to_string(scale);
  return std::strtod(text.c_str(), nullptr);
}

TEST(NearestDouble, KnownValues) {
  EXPECT_TRUE(SameBits(NearestDouble(1, 0), 1.0));
  EXPECT_TRUE(SameBits(NearestDouble(1, -22), 1e-22));
  EXPECT_TRUE(SameBits(NearestDouble(1, 22), 1e22));
  EXPECT_TRUE(SameBits(NearestDouble(18446744073709551615u, 22), 1.8446744073709552e41));
  EXPECT_TRUE(SameBits(NearestDouble(9007199254740993, 0), 9007199254740992.0));  // a tie, to even
  EXPECT_TRUE(SameBits(NearestDouble(9007199254740995, 0), 9007199254740996.0));  // a tie, to even
  EXPECT_TRUE(SameBits(NearestDouble(2500000000000000000, -18), 2.5));
  EXPECT_TRUE(SameBits(NearestDouble(12276063421012355, -16), 1.2276063421012355));
  EXPECT_TRUE(SameBits(NearestDouble(1000000000000000021, -26), 1.000000000000000021e-08));
  EXPECT_TRUE(SameBits(NearestDouble(1, -kLongestScale), 1e-27));
  EXPECT_TRUE(SameBits(NearestDouble(18446744073709551615u, kLongestScale), 1.8446744073709552e46));
}

// Integers of every length and every scale, and values exactly halfway
// between two doubles, where only the exact comparison can decide.
TEST(NearestDouble, AsTheLibraryReadsThem) {
  std::mt19937_64 random(53);
  for (int k = 0; k < 300000; ++k) {
    const std::uint64_t integer = (random() >> (random() % 64)) | 1;
    const int scale = static_cast<int>(random() % (2 * kLongestScale + 1)) - kLongestScale;
    ASSERT_TRUE(SameBits(NearestDouble(integer, scale), Library(integer, scale))) << integer << "e" << scale;
  }
  int ties = 0;
  for (int k = 0; k < 100000; ++k) {
    // An odd 54-bit significand, made by a power of five times an odd
    // number, at a power of two: halfway between two neighbours.
    const int five = static_cast<int>(random() % 23);
    std::uint64_t power = 1;
    for (int n = 0; n < five; ++n) power *= 5;
    const std::uint64_t low = ((std::uint64_t{1} << 53) + power - 1) / power;
    const std::uint64_t high = ((std::uint64_t{1} << 54) - 1) / power;
    std::uint64_t odd = low + random() % (high - low + 1);
    if (odd % 2 == 0) odd += odd < high ? 1 : -1;
    if (odd * power < (std::uint64_t{1} << 53) || odd % 2 == 0) continue;
    // odd · 5^five · 2^(shift + five), written as an integer and a scale.
    const int shift = static_cast<int>(random() % 11);
    const std::uint64_t integer = odd << shift;
    ++ties;
    ASSERT_TRUE(SameBits(NearestDouble(integer, five), Library(integer, five))) << integer << "e" << five;
    // With the power of five inside the integer and a negative scale: the
    // same midpoint times 2^-n.
    if (five <= 4) {
      const std::uint64_t inside = odd * power << shift;
      ASSERT_TRUE(SameBits(NearestDouble(inside, -five), Library(inside, -five))) << inside << "e-" << five;
    }
  }
  EXPECT_GT(ties, 90000);
}

// Around powers of two, below which the doubles stand twice as close.
TEST(NearestDouble, AroundPowersOfTwo) {
  for (int power = 54; power < 64; ++power) {
    for (std::uint64_t apart = 0; apart < 2048; apart += 1 + apart / 4) {
      for (const std::uint64_t integer : {(std::uint64_t{1} << power) - apart, (std::uint64_t{1} << power) + apart}) {
        for (const int scale : {-kLongestScale, -7, 0, 5, kLongestScale}) {
          ASSERT_TRUE(SameBits(NearestDouble(integer, scale), Library(integer, scale))) << integer << "e" << scale;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zquad
