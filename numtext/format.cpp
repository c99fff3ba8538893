#include "numtext/format.h"

#include <cmath>

namespace zquad {

namespace {

// A part smaller than the last shown decimal leaves no trace.
constexpr double kDisplayThreshold = 1e-7;
constexpr int kDecimals = 7;

bool IsShown(double part) { return std::fabs(part) >= kDisplayThreshold; }

// The magnitude's text of a decided part.
char* PartText(char* out, const ShownPart& part) {
  if (part.asDouble) return WriteTrimmedFixedText(out, part.magnitude, kDecimals);
  return WriteTrimmedFixedText(out, part.digits, false, kDecimals);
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

char* WriteComplex(char* out, const ShownComplex& z) {
  if (!z.re.shown && !z.im.shown) {
    *out = '0';
    return out + 1;
  }
  if (z.re.shown) {
    if (z.re.negative) *out++ = '-';
    out = PartText(out, z.re);
  }
  if (z.im.shown) {
    if (z.im.negative) {
      *out++ = '-';
    } else if (z.re.shown) {
      *out++ = '+';
    }
    if (!z.im.unit) out = PartText(out, z.im);
    *out++ = 'i';
  }
  return out;
}

}  // namespace zquad
