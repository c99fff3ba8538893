#include <gtest/gtest.h>

#include <string>

#include "bits.h"
#include "reference_notation.h"

namespace zquad {
namespace {

using testing::SameBits;

TEST(ParseComplex, ByPositionWithSignedZeros) {
  const struct {
    std::string text;
    Complex value;
  } cases[] = {
      {"5", {5, 0}},
      {"-5", {-5, 0}},
      {"+3", {3, 0}},
      {"5.", {5, 0}},
      {"", {0, 0}},
      {"+", {0, 0}},
      {"-", {0, 0}},
      {"--5", {0, 0}},
      {"3-4", {0, 0}},
      {"i", {0, 1}},
      {"-1i", {0, -1}},
      {"-i", {0, -1}},
      {"2i", {0, 2}},
      {"-2i", {0, -2}},
      {"+2i", {0, 2}},
      {".5i", {0, 0.5}},
      {"1+2i", {1, 2}},
      {"1-2i", {1, -2}},
      {"-1+2i", {-1, 2}},
      {"-1-2i", {-1, -2}},
      {"+3+4i", {3, 4}},
      {"+3-4i", {3, -4}},
      {"1.5+2i", {1.5, 2}},
      {"3+-2i", {3, 0}},
      {"--5i", {-0.0, -5}},
      {"1-2+3i", {0, 3}},
      {"-0i", {0, -0.0}},
      {"+i", {0, 0}},
      {"-1-i", {-1, 0}},
      {"\xff"
       "i",
       {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(ParseComplex(c.text), c.value)) << c.text;
  }
}

}  // namespace
}  // namespace zquad
