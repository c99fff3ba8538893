// Built where there is no terminfo library for the target (the static cross
// builds): every terminal type is unknown and gets the ECMA-48 sequences.
#include "console/terminal/terminfo.h"

namespace zquad {

TerminalDescription DescribeTerminal(const char*, int) { return {}; }

}  // namespace zquad
