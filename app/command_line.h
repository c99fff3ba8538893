#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/session/open_console.h"
#include "console/solution.h"

namespace zquad {

// What the command line asks for.
struct CommandLine {
  enum class What {
    kDialogue,  // no operands: the dialogue, at a terminal or from a pipe
    kOperands,  // coefficients as operands, three to an equation
    kBatch,     // one equation per line of the files named, or of standard input
    kHelp,
    kVersion,
    kRefused,  // a usage error
  };
  What what = What::kDialogue;
  ConsoleOptions options;
  // Of the values the scripts write, and of every data line.
  Precision precision = Precision::kSevenDecimals;
  // The coefficients, or with --batch the files.
  std::vector<std::string_view> operands;
  // Why it was refused, in getopt's words for an option it does not know;
  // every argument in it written as glyph text.
  std::string refusal;
};

// Options as getopt_long reads them, in order: the first of --help and
// --version answers, and nothing after it is read; the last --format counts.
// An argument that starts with '-' but reads as a coefficient (-3, -i) is an
// operand, and "--" ends the options.
CommandLine ReadCommandLine(int argc, char** argv);

}  // namespace zquad
