#pragma once

#include <memory>

#include "console/terminal/escapes.h"

namespace zquad {

// What the terminal database says of a terminal type.
struct TerminalDescription {
  enum class Kind {
    kUnknown,        // no entry (or no database): the ECMA-48 sequences
    kNoCursorMoves,  // handled as TERM=dumb: no escape sequence at all
    kDescribed,      // its own sequences
  };
  Kind kind = Kind::kUnknown;
  std::shared_ptr<const TerminalEscapes> escapes;  // for kDescribed
};

// The description of the terminal type named (TERM), for the terminal on fd.
TerminalDescription DescribeTerminal(const char* type, int fd);

}  // namespace zquad
