#pragma once

#include <cstddef>
#include <string_view>

namespace zquad {

struct TextReal {
  double value = 0.0;
  // 0 when the whole text was read; otherwise the 1-based position of the
  // first character that does not fit, or the length plus 1 when the text
  // ended where more was required. On every error the value is +0.0.
  std::size_t errorPos = 0;
};

// Reads an optionally signed decimal number with at most one point and no
// exponent. Only the first 19 significant digits count exactly; the rest only
// round them. A typed entry may write its point as a comma: with ',' for
// `point` a comma reads as a point does, and a point is a byte that does not
// fit.
TextReal TextToReal(std::string_view text, char point = '.');

}  // namespace zquad
