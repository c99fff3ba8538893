#include "numtext/format.h"

#include <cmath>

namespace zquad {

namespace {

// A part smaller than the last shown decimal leaves no trace.
constexpr double kDisplayThreshold = 1e-7;
constexpr int kDecimals = 7;

bool IsShown(double part) { return std::fabs(part) >= kDisplayThreshold; }

// Drops trailing zero decimals and then a bare point; integer digits stay,
// since the text always holds a point with decimals behind it.
char* WriteShortFixedText(char* out, double value) {
  char* end = WriteFixedText(out, value, kDecimals);
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

}  // namespace

// A hidden part's text would never be shown, so it is not made.
char* WriteComplex(char* out, Complex z) {
  const bool realShown = IsShown(z.re);
  const bool imaginaryShown = IsShown(z.im);
  if (!realShown && !imaginaryShown) {
    *out = '0';
    return out + 1;
  }
  if (realShown) out = WriteShortFixedText(out, z.re);
  if (imaginaryShown) {
    if (z.im < 0.0) *out++ = '-';
    else if (realShown) *out++ = '+';
    if (std::fabs(z.im) != 1.0) out = WriteShortFixedText(out, std::fabs(z.im));
    *out++ = 'i';
  }
  return out;
}

std::string FormatComplex(Complex z) { return std::string(ComplexText(z).View()); }

}  // namespace zquad
