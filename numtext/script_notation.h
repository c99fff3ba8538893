#pragma once

#include <string_view>

#include "complex/complex.h"
#include "numtext/refusal.h"

namespace zquad {

// The forms of a coefficient as programs print them, read strictly:
//
//   coefficient = complex | "(" complex ")"
//   complex     = real | imaginary | real signed-imaginary
//   real        = [sign] number
//   imaginary   = [sign] [number] unit
//   signed-imaginary = sign [number] unit
//   number      = mantissa [("e" | "E") [sign] digit {digit}]
//   mantissa    = digit {digit} [point {digit}] | point digit {digit}
//   sign = "+" | "-"    point = "." | ","    unit = "i" | "j"
//
// Each number keeps its first 19 significant digits, rounded half to even
// by the rest, and is then the double nearest to those digits scaled by
// their power of ten, as an entry's numbers are. A unit with no number in
// front is 1. Refused: what the grammar does not take (kNotNotation, or
// kInfinity, kNotANumber or kHexadecimal where a number should stand), and
// a number that rounds to an infinity or, not being zero, to zero. The
// length is the caller's rule. The value is +0 when refused.
Refusal ReadScriptForms(std::string_view text, Complex& value);

}  // namespace zquad
