#pragma once

#include <memory>

#include "console/open_console.h"
#include "console/result_lines.h"

namespace zquad {

// Keys from standard input as a file or a pipe, the dialogue shown nowhere,
// and standard output holding the data lines alone; the same on every
// platform.
std::unique_ptr<ConsoleSession> OpenDataSession(DataFormat format);

}  // namespace zquad
