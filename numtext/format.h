#pragma once

#include <cstddef>
#include <string_view>

#include "complex/complex.h"
#include "numtext/fixed_text.h"

namespace zquad {

// The longest text WriteComplex makes: two parts at seven decimals, the sign
// between them and the i.
constexpr std::size_t kComplexTextCapacity = 2 * FixedTextCapacity(7) + 2;

// Writes a value in the program's notation with at most seven decimals:
// trailing zero decimals dropped, a part below 1e-7 in magnitude left out, and
// a magnitude of exactly 1 in front of i written as nothing (i, -i, 2+i). The
// text is written from `out` on, which has room for kComplexTextCapacity
// characters; gives the end of what it wrote.
char* WriteComplex(char* out, Complex z);

// The same text in a buffer of its own, with no allocation.
class ComplexText {
 public:
  explicit ComplexText(Complex z) : size_(static_cast<std::size_t>(WriteComplex(bytes_, z) - bytes_)) {}
  std::string_view View() const { return {bytes_, size_}; }

 private:
  char bytes_[kComplexTextCapacity];
  std::size_t size_;
};

}  // namespace zquad
