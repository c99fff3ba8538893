#pragma once

#include <cstddef>
#include <string>

#include "numtext/decimal.h"

namespace zquad {

// The value in fixed-point notation with exactly `decimals` digits behind the
// point, padded with blanks in front to `minWidth` characters. At most 17
// significant digits are kept (the rest print as "0"), and the decimals are
// then rounded half up, with the nearest double to a half just below it
// rounding up as well. A set sign bit always gives a "-", also for -0.0.
std::string RealToFixedText(double value, int minWidth, int decimals);

// The same text appended to `text`, which keeps what it held.
void AppendFixedText(std::string& text, double value, int minWidth, int decimals);

// The longest text WriteFixedText makes for that many decimals: a sign, the
// 309 integer digits of the largest double, the point and the decimals.
constexpr std::size_t FixedTextCapacity(int decimals) {
  return 1 + 309 + 1 + static_cast<std::size_t>(decimals > 0 ? decimals : 0);
}

// The same text without padding, written from `out` on, which has room for
// FixedTextCapacity(decimals) characters; gives the end of what it wrote.
char* WriteFixedText(char* out, double value, int decimals);

// The same, with the trailing zero decimals dropped and then a bare point
// (2.5000000 gives 2.5, 100.0000000 gives 100).
char* WriteTrimmedFixedText(char* out, double value, int decimals);

// The same trimmed text of a value given by its significant digits as the
// rules above have them: at most 17, with the trailing zeros of a value that
// has more than 17 kept (they decide the near-half rule), and the sign.
char* WriteTrimmedFixedText(char* out, const Decimal& significant, bool negative, int decimals);

}  // namespace zquad
