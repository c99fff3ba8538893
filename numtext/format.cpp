#include "numtext/format.h"

#include <cmath>

#include "numtext/fixed_text.h"

namespace zquad {

namespace {

// A part smaller than the last shown decimal leaves no trace.
constexpr double kDisplayThreshold = 1e-7;
constexpr int kDecimals = 7;

bool IsShown(double part) { return std::fabs(part) >= kDisplayThreshold; }

// Drops trailing zero decimals and then a bare point; integer digits stay.
std::string ShortFixedText(double value) {
  std::string text = RealToFixedText(value, 0, kDecimals);
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string FormatComplex(Complex z) {
  if (!IsShown(z.re) && !IsShown(z.im)) return "0";
  const std::string realText = ShortFixedText(z.re);
  const std::string imaginaryText = ShortFixedText(std::fabs(z.im));
  std::string result;
  if (IsShown(z.re)) result = realText;
  if (IsShown(z.im)) {
    if (z.im < 0.0) result += '-';
    else if (IsShown(z.re)) result += '+';
    if (std::fabs(z.im) != 1.0) result += imaginaryText;
    result += 'i';
  }
  return result;
}

}  // namespace zquad
