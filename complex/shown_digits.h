#pragma once

#include <cmath>

// Whether the digits the program shows of a part (at most seven decimals, a
// part below 1e-7 left out) are the same for every value within an error
// bound of it: then the shown text is the true value's, whichever value
// within the bound is the true one. The solver asks it of every part of every
// solution, so it is defined here to be inlined.

namespace zquad {

namespace shown_digits {

// Margins around the formatter's threshold, 1e-7, for the rounding of the
// sums below: a part below it is left out.
constexpr double kSurelyHidden = 0.99e-7;
constexpr double kSurelyShown = 1.01e-7;

// A part with P integer digits keeps 17 − P decimals before it is rounded at
// the seventh, so the seventh decimal rounds up from a point below a half by
// at most 0.5·10^(P−10) of a unit, or, for P up to 6, by what the near-half
// rule takes in: 0.002 of a unit for P = 6 (a dropped 4, 9, then 8 or 9),
// 0.0002 for P = 5, less for fewer digits. These are those distances, with
// room to spare, by magnitude; from 10^9 on nothing is settled.
constexpr double kBandLimits[] = {1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kBandWidths[] = {0.001, 0.005, 0.002, 0.01, 0.1};
constexpr double kNoBand = 1.0;

constexpr double kUnitsPerOne = 1e7;
constexpr double kHalf = 0.5;
// Added and taken away again, it rounds a value of magnitude below 2^51 to
// the nearest whole number, without a branch or a conversion: the sum lies
// between 2^52 and 2^53, where the doubles are the whole numbers.
constexpr double kRounder = 0x1.8p52;
// The fraction is scaled exactly but for a rounding of at most 2^-53 · 10^7.
constexpr double kScalingError = 0x1p-20;

// Most parts are below the first limit, so the first test nearly always
// decides.
inline double BandWidth(double magnitude) {
  for (int k = 0; k < 5; ++k) {
    if (magnitude < kBandLimits[k]) return kBandWidths[k];
  }
  return kNoBand;
}

// x less the whole number nearest to it, for |x| below 2^51.
inline double FromNearestWhole(double x) { return x - ((x + kRounder) - kRounder); }

}  // namespace shown_digits

// Decided only for parts below 1e9 in magnitude; larger ones are never
// settled here. Every test is taken, and the results combined without short
// cuts: the outcomes are unpredictable, and branches on them cost more than
// the tests.
inline bool ShownDigitsSettled(double part, double error) {
  using namespace shown_digits;
  const double magnitude = std::fabs(part);
  // An infinite error passes this test and no other: the part less it is -∞
  // and the part plus it +∞ (or NaN).
  const bool bounded = error >= 0.0;
  const bool hidden = magnitude + error < kSurelyHidden;
  // The offset of the part, in units of the seventh decimal, from the nearest
  // whole unit: the fraction of the part is exact, and so is its distance to
  // a whole number of units but for the scaling's rounding.
  const double offset = FromNearestWhole(FromNearestWhole(magnitude) * kUnitsPerOne);
  const double reach = error * kUnitsPerOne + kScalingError;
  const bool shown = (magnitude - error >= kSurelyShown) & (offset - reach > -kHalf) &
                     (offset + reach < kHalf - BandWidth(magnitude + error));
  return bounded & (hidden | shown);
}

}  // namespace zquad
