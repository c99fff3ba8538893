#include "numtext/format.h"

#include <cmath>

namespace zquad {

namespace {

// A part smaller than the last shown decimal leaves no trace.
constexpr double kDisplayThreshold = 1e-7;
constexpr int kDecimals = 7;

bool IsShown(double part) { return std::fabs(part) >= kDisplayThreshold; }

}  // namespace

// A hidden part's text would never be shown, so it is not made.
char* WriteComplex(char* out, Complex z) {
  const bool realShown = IsShown(z.re);
  const bool imaginaryShown = IsShown(z.im);
  if (!realShown && !imaginaryShown) {
    *out = '0';
    return out + 1;
  }
  if (realShown) out = WriteTrimmedFixedText(out, z.re, kDecimals);
  if (imaginaryShown) {
    // The sign byte is written in any case and kept where it shows, as
    // signs come at random.
    *out = z.im < 0.0 ? '-' : '+';
    out += z.im < 0.0 || realShown;
    if (std::fabs(z.im) != 1.0) out = WriteTrimmedFixedText(out, std::fabs(z.im), kDecimals);
    *out++ = 'i';
  }
  return out;
}

}  // namespace zquad
