#include "complex/shown_digits.h"

#include <cmath>

namespace zquad {

namespace {

// The formatter's threshold: a part below it is left out.
constexpr double kDisplayThreshold = 1e-7;
// Margins around the threshold for the rounding of the sum below.
constexpr double kSurelyHidden = 0.99e-7;
constexpr double kSurelyShown = 1.01e-7;

// Below 10^6 a part has at most six integer digits, so its 17 significant
// digits reach ten decimals: the seventh decimal then rounds up where the
// scaled value's fraction is at or above a point within 0.01 below a half
// (the digits cut at the 17th and the near-half rule move it no further).
constexpr double kLargestSettled = 1e6;
constexpr double kUnitsPerOne = 1e7;
constexpr double kBelowHalf = 0.49;
constexpr double kHalf = 0.5;
// The scaled value is below 10^13, so its rounding is off by at most 0.001.
constexpr double kScalingError = 0x1p-9;

}  // namespace

bool ShownDigitsSettled(double part, double error) {
  const double magnitude = std::fabs(part);
  if (!(error >= 0.0) || !std::isfinite(error)) return false;
  if (magnitude + error < kSurelyHidden) return true;
  if (!(magnitude - error >= kSurelyShown) || !(magnitude + error < kLargestSettled)) return false;
  static_assert(kSurelyShown > kDisplayThreshold);
  const double scaled = magnitude * kUnitsPerOne;
  const double fraction = scaled - std::floor(scaled);
  const double reach = error * kUnitsPerOne + kScalingError;
  return fraction + reach < kBelowHalf || (fraction - reach > kHalf && fraction + reach < 1.0 + kBelowHalf);
}

}  // namespace zquad
