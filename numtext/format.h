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

// One part as the formatter's rules see it, decided for a value that need
// not be a double: whether it is shown (at least 1e-7 in magnitude), its
// sign, whether its magnitude is exactly 1, and its significant digits
// (fixed_text.h).
struct ShownPart {
  bool shown = false;
  bool negative = false;
  bool unit = false;
  Decimal digits;
  // Where every value within a bound of a double shows the same text, the
  // double's magnitude, whose text stands for the digits.
  bool asDouble = false;
  double magnitude = 0.0;
};

struct ShownComplex {
  ShownPart re, im;
};

// The same text of a value given by its shown parts.
char* WriteComplex(char* out, const ShownComplex& z);

// A value to be shown: a double, or the parts decided for a value that is
// not one.
struct ShownValue {
  bool decided = false;
  Complex z;
  ShownComplex parts;
};

inline char* WriteComplex(char* out, const ShownValue& v) {
  return v.decided ? WriteComplex(out, v.parts) : WriteComplex(out, v.z);
}

// The same text in a buffer of its own, with no allocation.
class ComplexText {
 public:
  explicit ComplexText(Complex z) : size_(static_cast<std::size_t>(WriteComplex(bytes_, z) - bytes_)) {}
  explicit ComplexText(const ShownValue& v) : size_(static_cast<std::size_t>(WriteComplex(bytes_, v) - bytes_)) {}
  std::string_view View() const { return {bytes_, size_}; }

 private:
  char bytes_[kComplexTextCapacity];
  std::size_t size_;
};

}  // namespace zquad
