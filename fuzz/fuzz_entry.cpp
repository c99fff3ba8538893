// The whole entry path on arbitrary bytes: three entries as the line editor
// keeps them, the notation's checks and parser, the script notation, the
// solver, the out-of-range rule and both formatters. Every result is tied to its input: the parts of an
// entry to the C library's reading of its pieces, the roots to the equation
// they must solve, and the shown texts to the values they stand for.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "complex/solver.h"
#include "heap_watch.h"
#include "numtext/entry.h"
#include "numtext/full_text.h"
#include "reference_notation.h"

namespace {

using zquad::Complex;

// One equation's texts (three entries, Δ, two roots and their digits), and
// where the exact values decide, their integers: a few of at most some
// thousands of bits for the widest exponents a double has, each grown by
// doubling.
constexpr long kHeapLimit = 64 * 1024;

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "invariant broken: %s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// Cuts the input at line feeds into three entries of at most 254 bytes;
// missing ones are empty, as Enter alone would leave them.
void CutEntries(std::string_view bytes, std::string entries[3]) {
  for (int i = 0; i < 3; ++i) {
    const auto end = std::min(bytes.find('\n'), bytes.size());
    entries[i] = std::string(bytes.substr(0, std::min(end, zquad::kLongestEntry)));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
}

// A piece as the C library reads it; a piece it cannot read in full is 0.
// Pieces hold only digits, signs, a point and an exponent, so strtod's hex
// forms, infinities and blanks never come into it.
double LibraryReal(std::string_view piece) {
  char text[2 * zquad::kLongestEntry];
  if (piece.empty() || piece.size() >= sizeof text) return 0.0;
  std::memcpy(text, piece.data(), piece.size());
  text[piece.size()] = '\0';
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end == text + piece.size() ? value : 0.0;
}

// The notation cut into its pieces as written down, independently of the
// parser: an optional leading sign that belongs to the real part (or to a
// lone imaginary part), then a "+" (or, without one, a "-") that starts the
// imaginary part.
Complex LibraryComplex(std::string_view text) {
  if (text == "i") text = "1i";
  if (text == "-i") text = "-1i";
  if (text.empty() || text.back() != 'i') return {LibraryReal(text), 0.0};
  std::string_view body = text.substr(0, text.size() - 1);
  double sign = 1.0;
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
    if (body.front() == '-') sign = -1.0;
    body.remove_prefix(1);
  }
  std::size_t cut = body.find('+');
  if (cut == std::string_view::npos) cut = body.find('-');
  if (cut == std::string_view::npos) return {0.0, sign * LibraryReal(body)};
  return {sign * LibraryReal(body.substr(0, cut)), LibraryReal(body.substr(cut))};
}

// Doubles in the order of the reals, both zeros at 0, so that neighbours
// differ by 1.
std::int64_t OrderedBits(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits >= 0 ? bits : -(bits & INT64_MAX);
}

// The 19 significant digits rounded once more to a double may give the
// neighbour of the nearest double, never a double further off.
bool WithinOneUlp(double x, double y) {
  const std::int64_t a = OrderedBits(x), b = OrderedBits(y);
  return (a > b ? a - b : b - a) <= 1;
}

// A script-notation text cut into its parts as written down: parentheses
// around it, then the last sign that is neither first nor an exponent's
// starts the imaginary part; a unit with no digits is 1.
Complex LibraryScript(std::string_view text) {
  std::string plain(text);
  if (plain.size() >= 2 && plain.front() == '(' && plain.back() == ')') plain = plain.substr(1, plain.size() - 2);
  std::replace(plain.begin(), plain.end(), ',', '.');
  const bool imaginary = !plain.empty() && (plain.back() == 'i' || plain.back() == 'j');
  if (!imaginary) return {LibraryReal(plain), 0.0};
  plain.pop_back();
  std::size_t cut = std::string::npos;
  for (std::size_t pos = 1; pos < plain.size(); ++pos) {
    if ((plain[pos] == '+' || plain[pos] == '-') && plain[pos - 1] != 'e' && plain[pos - 1] != 'E') cut = pos;
  }
  const std::string real = cut == std::string::npos ? "" : plain.substr(0, cut);
  std::string part = cut == std::string::npos ? plain : plain.substr(cut);
  if (part.empty() || part == "+" || part == "-") part += "1";
  if (part.front() == '+') part.erase(0, 1);
  return {real.empty() ? 0.0 : LibraryReal(real), LibraryReal(part)};
}

// The script notation gives every entry its entry value, and its own forms
// the C library's reading of their parts.
void CheckScript(const std::string& typed, const std::optional<Complex>& entry) {
  const zquad::EntryReading script = zquad::ReadEntry(typed, zquad::Notation::kScript);
  if (entry) {
    if (script.refusal != zquad::Refusal::kNone) Fail("the script notation refuses an entry", typed);
    if (std::bit_cast<std::uint64_t>(script.value.re) != std::bit_cast<std::uint64_t>(entry->re) ||
        std::bit_cast<std::uint64_t>(script.value.im) != std::bit_cast<std::uint64_t>(entry->im)) {
      Fail("the script notation reads an entry otherwise", typed);
    }
    return;
  }
  if (script.refusal != zquad::Refusal::kNone) return;
  if (!zquad::IsFinite(script.value)) Fail("a script text read as a non-finite value", typed);
  const Complex library = LibraryScript(typed);
  if (!WithinOneUlp(script.value.re, library.re)) Fail("script real part differs from strtod's reading", typed);
  if (!WithinOneUlp(script.value.im, library.im)) Fail("script imaginary part differs from strtod's reading", typed);
}

bool ReadEntry(const std::string& typed, Complex& value) {
  const std::optional<Complex> read = zquad::EntryValue(typed);
  CheckScript(typed, read);
  if (!read) return false;
  value = *read;
  if (!zquad::IsFinite(value)) Fail("an accepted entry read as a non-finite value", typed);
  const Complex library = LibraryComplex(zquad::NormaliseEntry(typed));
  if (!WithinOneUlp(value.re, library.re)) Fail("real part differs from strtod's reading", typed);
  if (!WithinOneUlp(value.im, library.im)) Fail("imaginary part differs from strtod's reading", typed);
  return true;
}

// Seven decimals, half up, from 17 significant digits, read back correctly
// rounded: off by at most 5e-8 plus a few units of the 16th digit. A part
// below the last decimal leaves no trace, so it reads back as exactly 0.
void CheckShownPart(double shown, double original, const std::string& text) {
  if (std::fabs(original) < 1e-7) {
    if (shown != 0.0) Fail("a hidden part reads back as non-zero", text);
    return;
  }
  if (shown == 0.0) Fail("a shown part reads back as 0", text);
  const double tolerance = 5e-8 + 3e-15 * std::fabs(original);
  if (!(std::fabs(shown - original) <= tolerance)) Fail("reads back too far from its value", text);
}

bool SameValue(double read, double written) {
  return std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(written == 0.0 ? 0.0 : written);
}

// Full precision reads back exactly: the complex text in the script notation
// (a zero part as +0), the JSON pair's numbers with their signs of zero.
void CheckFullText(Complex value) {
  const zquad::FullComplexText full(value);
  const std::string text(full.View());
  const zquad::EntryReading back = zquad::ReadEntry(text, zquad::Notation::kScript);
  if (back.refusal != zquad::Refusal::kNone) Fail("a full-precision text is refused", text);
  if (!SameValue(back.value.re, value.re) || !SameValue(back.value.im, value.im)) {
    Fail("a full-precision text reads back otherwise", text);
  }
  const zquad::JsonPairText pair(value);
  const std::string json(pair.View());
  const std::size_t comma = json.find(',');
  if (json.front() != '[' || json.back() != ']' || comma == std::string::npos) Fail("not a JSON pair", json);
  const double re = LibraryReal(json.substr(1, comma - 1)),
               im = LibraryReal(json.substr(comma + 1, json.size() - comma - 2));
  if (std::bit_cast<std::uint64_t>(re) != std::bit_cast<std::uint64_t>(value.re) ||
      std::bit_cast<std::uint64_t>(im) != std::bit_cast<std::uint64_t>(value.im)) {
    Fail("a JSON pair reads back otherwise", json);
  }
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
  CheckFullText(value);
}

// ---- The roots against their equation, in long double. ----

struct Wide {
  long double re, im;
};

Wide Widen(Complex z) { return {z.re, z.im}; }
Wide operator+(Wide u, Wide v) { return {u.re + v.re, u.im + v.im}; }
Wide operator*(Wide u, Wide v) { return {u.re * v.re - u.im * v.im, u.re * v.im + u.im * v.re}; }
long double Modulus(Wide z) { return std::hypot(z.re, z.im); }

Wide Quotient(Wide u, Wide d) {
  const long double norm = d.re * d.re + d.im * d.im;
  return {(u.re * d.re + u.im * d.im) / norm, (u.im * d.re - u.re * d.im) / norm};
}

std::string Equation(Complex a, Complex b, Complex c) {
  char text[256];
  std::snprintf(text, sizeof text, "a=(%a,%a) b=(%a,%a) c=(%a,%a)", a.re, a.im, b.re, b.im, c.re, c.im);
  return text;
}

// A backward-stable root leaves a residual of a few units of the last place
// against the size of the terms; 1e-9 leaves seven orders of magnitude. A root
// below 1e-7 may carry an underflow (b² of b = 1e-200 is 0, and the root
// -b/2a then leaves a residual of b²/4a), and shows as 0 anyway.
void CheckSolves(Complex a, Complex b, Complex c, Complex root) {
  const Wide z = Widen(root), wa = Widen(a), wb = Widen(b), wc = Widen(c);
  const long double size = Modulus(z);
  if (size < 1e-7L) return;
  const long double residual = Modulus(wa * z * z + wb * z + wc);
  const long double scale = Modulus(wa) * size * size + Modulus(wb) * size + Modulus(wc);
  if (!(residual <= 1e-9L * scale)) Fail("a root does not solve its equation", Equation(a, b, c));
}

// z1 + z2 = -b/a. When the roots nearly cancel (b tiny against them) the sum
// is a small difference of large roots, so the tolerance is taken against
// the roots, not against b/a. Roots that are both below 1e-7 come from a Δ
// whose square in the modulus underflows, and lose bits to it.
void CheckRootSum(Complex a, Complex b, Complex c, Complex z1, Complex z2) {
  const Wide w1 = Widen(z1), w2 = Widen(z2);
  const long double scale = Modulus(w1) + Modulus(w2);
  if (scale < 1e-7L) return;
  const Wide sum = w1 + w2 + Quotient(Widen(b), Widen(a));
  if (!(Modulus(sum) <= 1e-9L * scale)) Fail("the roots do not add up to -b/a", Equation(a, b, c));
}

// Every product and square the solver forms stays far inside the double
// range for such coefficients, so an "out of range" would be false.
bool ModestPart(double x) { return x == 0.0 || (std::fabs(x) >= 1e-60 && std::fabs(x) <= 1e60); }
bool Modest(Complex z) { return ModestPart(z.re) && ModestPart(z.im); }

void CheckSolution(Complex a, Complex b, Complex c) {
  Complex delta, z1, z2;
  zquad::SolveQuadratic(a, b, c, delta, z1, z2);
  const zquad::Showable shown = zquad::WhatMayBeShown(delta, z1, z2);
  if (Modest(a) && Modest(b) && Modest(c) && !(shown.delta && shown.roots)) {
    Fail("modest coefficients reported out of range", Equation(a, b, c));
  }
  if (shown.delta) CheckFormatted(delta);
  if (!shown.roots) return;
  CheckFormatted(z1);
  CheckFormatted(z2);
  CheckSolves(a, b, c, z1);
  CheckSolves(a, b, c, z2);
  CheckRootSum(a, b, c, z1, z2);
}

void CheckEquation(const std::string entries[3]) {
  Complex a, b, c;
  if (!ReadEntry(entries[0], a) || !ReadEntry(entries[1], b) || !ReadEntry(entries[2], c)) return;
  CheckFormatted(a);
  CheckFormatted(b);
  CheckFormatted(c);
  if (zquad::ComplexEqual(a, Complex{0.0, 0.0})) return;
  CheckSolution(a, b, c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string entries[3];
  CutEntries(std::string_view(reinterpret_cast<const char*>(data), size), entries);
  zquad::fuzz::StartHeapCount();
  CheckEquation(entries);
  const long heap = zquad::fuzz::StopHeapCount();
  if (heap > kHeapLimit) Fail("one equation held too much of the heap", std::to_string(heap) + " bytes");
  return 0;
}
