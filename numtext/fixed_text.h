#pragma once

#include <string>

namespace zquad {

// The value in fixed-point notation with exactly `decimals` digits behind the
// point, padded with blanks in front to `minWidth` characters. At most 17
// significant digits are kept (the rest print as "0"), and the decimals are
// then rounded half up, with the nearest double to a half just below it
// rounding up as well. A set sign bit always gives a "-", also for -0.0.
std::string RealToFixedText(double value, int minWidth, int decimals);

}  // namespace zquad
