// The whole entry path on arbitrary bytes: three entries as the line editor
// keeps them, the notation's checks and parser, the solver, the out-of-range
// rule and the formatter, with the invariants every shown text must keep.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "complex/solver.h"
#include "numtext/entry.h"
#include "numtext/format.h"
#include "numtext/parse.h"

namespace {

using zquad::Complex;

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "invariant broken: %s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// Cuts the input at line feeds into three entries no longer than the line
// editor keeps them; missing ones are empty, as Enter alone would leave them.
void CutEntries(std::string_view bytes, std::string entries[3]) {
  for (int i = 0; i < 3; ++i) {
    const auto end = std::min(bytes.find('\n'), bytes.size());
    entries[i] = std::string(bytes.substr(0, std::min(end, zquad::kLongestEntry)));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
}

bool ReadEntry(const std::string& typed, Complex& value) {
  const std::optional<Complex> read = zquad::EntryValue(typed);
  if (!read) return false;
  if (!zquad::IsFinite(*read)) Fail("an accepted entry read as a non-finite value", typed);
  value = *read;
  return true;
}

// Seven decimals, half up, from 17 significant digits, read back correctly
// rounded: off by at most 5e-8 plus a few units of the 16th digit.
void CheckShownPart(double shown, double original, const std::string& text) {
  if (std::fabs(original) < 1e-7) return;
  const double tolerance = 5e-8 + 3e-15 * std::fabs(original);
  if (!(std::fabs(shown - original) <= tolerance)) Fail("reads back too far from its value", text);
}

void CheckFormatted(Complex value) {
  const std::string text = zquad::FormatComplex(value);
  if (text.empty()) Fail("empty text", text);
  if (text.find_first_not_of("0123456789.+-i") != std::string::npos) Fail("foreign character", text);
  if (text.back() == '.') Fail("ends with a point", text);
  if (text.front() == '+') Fail("starts with a plus", text);
  const Complex back = zquad::ParseComplex(zquad::NormaliseEntry(text));
  CheckShownPart(back.re, value.re, text);
  CheckShownPart(back.im, value.im, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string entries[3];
  CutEntries(std::string_view(reinterpret_cast<const char*>(data), size), entries);
  Complex a, b, c;
  if (!ReadEntry(entries[0], a) || !ReadEntry(entries[1], b) || !ReadEntry(entries[2], c)) return 0;
  CheckFormatted(a);
  CheckFormatted(b);
  CheckFormatted(c);
  if (zquad::ComplexEqual(a, Complex{0.0, 0.0})) return 0;

  Complex delta, z1, z2;
  zquad::SolveQuadratic(a, b, c, delta, z1, z2);
  const zquad::Showable shown = zquad::WhatMayBeShown(delta, z1, z2);
  if (shown.delta) CheckFormatted(delta);
  if (shown.roots) {
    CheckFormatted(z1);
    CheckFormatted(z2);
  }
  return 0;
}
