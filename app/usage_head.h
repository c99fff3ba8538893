#pragma once

#include <array>
#include <cstddef>

namespace zquad::usage {

// What every platform's --help says first: the forms, the options and the
// notation.
inline constexpr char kHead[] =
    "Usage: zquad [OPTION]...                  the dialogue\n"
    "  or:  zquad [OPTION]... A B C [A B C]... the equations given\n"
    "  or:  zquad --batch [OPTION]... [FILE]...  one equation per line\n"
    "Solves a*z^2 + b*z + c = 0 for complex a, b and c: shows Delta = b^2 - 4ac\n"
    "and the one (double) or two roots.\n"
    "\n"
    "  -b, --batch          read each FILE (- or none: standard input), a b c to a\n"
    "                       line between blanks or tabs; a # after a blank starts\n"
    "                       a comment\n"
    "  -f, --format=FORMAT  what standard output gets: transcript (the default),\n"
    "                       tsv or json (one line of data per equation, with the\n"
    "                       line or argument of its a)\n"
    "      --no-header      no TSV header line, for tables joined from chunks\n"
    "  -p, --precision=P    7 (the default) or full: the values that operands,\n"
    "                       --batch and data lines write, shortest for a double\n"
    "  -h, --help           print this text and exit\n"
    "  -V, --version        print the version and exit\n"
    "\n"
    "Coefficients: 4.5, -3, 1,5 (decimal comma), 2i, -i, 3-2i, +3+4i; at most one\n"
    "point or comma, at most 254 characters. Operands and --batch also take\n"
    "numbers as programs print them: 1e-05, .5, 1+2j, (1+2j). Results have at\n"
    "most seven decimals; roots equal within 1e-12 are one solution.\n"
    "\n";

// The head and a platform's own part as one text, made at compile time.
template <std::size_t Tail>
constexpr std::array<char, sizeof kHead + Tail - 1> WithHead(const char (&tail)[Tail]) {
  std::array<char, sizeof kHead + Tail - 1> text{};
  std::size_t at = 0;
  for (std::size_t k = 0; k + 1 < sizeof kHead; ++k) text[at++] = kHead[k];
  for (std::size_t k = 0; k < Tail; ++k) text[at++] = tail[k];
  return text;
}

}  // namespace zquad::usage
