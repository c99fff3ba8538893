#pragma once

#include <span>
#include <string_view>

#include "console/console_output.h"
#include "console/run_end.h"
#include "console/solution.h"

namespace zquad {

// Solves the equations of each file in turn, one to a line, as
// SolveEquations does; "-" and no files at all are standard input. A line of
// a file is named "FILE:N" in its warnings, one of standard input "line N".
// A file that cannot be opened or read, or that is the file standard output
// is appended to, gets one warning, "zquad: FILE: REASON", and the next file
// is read; a failed write ends it all.
RunEnd SolveBatchFiles(ConsoleOutput& output, std::span<const std::string_view> names, Precision precision);

}  // namespace zquad
