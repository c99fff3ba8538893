#pragma once

#include <cstddef>
#include <string_view>

#include "complex/complex.h"

namespace zquad {

// Values at full precision: each part as the shortest decimal text that reads
// back as the same double, in plain form where its magnitude is at least
// 1e-4 and below 1e16 (0.0001, 2.5, 1000000000000000), otherwise in exponent
// form with a signed exponent of at least two digits (1e-05, 1e+16,
// -2.5e-300), as Python's repr writes them but with no ".0" behind a whole
// number. A zero is 0, or -0 where its sign bit is set. Every text is also a
// JSON number. The values must be finite.

// The longest text of one part: -2.2250738585072014e-308.
constexpr std::size_t kFullRealCapacity = 24;

// One part, written from `out` on; gives the end of what it wrote.
char* WriteFullReal(char* out, double value);

// The longest complex text: two parts, the sign between them and the i.
constexpr std::size_t kFullComplexCapacity = 2 * kFullRealCapacity + 2;

// A value as RE+IMi, the parts at full precision, each left out where it is
// zero (of either sign), as the seven-decimal text leaves out a hidden part:
// 3, -2.5i, 1e-08-i, 0 when both are zero. A magnitude of exactly 1 in front
// of i is written as nothing (i, 2-i). No part is hidden for being small.
char* WriteFullComplex(char* out, Complex z);

// The longest JSON pair: two parts, the brackets and the comma.
constexpr std::size_t kJsonPairCapacity = 2 * kFullRealCapacity + 3;

// A value as a JSON array of its two parts, [re,im], each a JSON number at
// full precision with its sign of zero kept: [1e-08,-0].
char* WriteJsonPair(char* out, Complex z);

// A text of one of the writers above in a buffer of its own, with no
// allocation.
template <std::size_t kCapacity, char* (*kWrite)(char*, Complex)>
class WrittenText {
 public:
  explicit WrittenText(Complex z) : size_(static_cast<std::size_t>(kWrite(bytes_, z) - bytes_)) {}
  std::string_view View() const { return {bytes_, size_}; }

 private:
  char bytes_[kCapacity];
  std::size_t size_;
};

using FullComplexText = WrittenText<kFullComplexCapacity, WriteFullComplex>;
using JsonPairText = WrittenText<kJsonPairCapacity, WriteJsonPair>;

}  // namespace zquad
