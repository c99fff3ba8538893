#pragma once

#include <memory>

#include "console/session/open_console.h"
#include "console/stream/data_lines.h"

namespace zquad {

// Files and pipes on both sides, the same on every platform: the plain
// transcript on standard output.
std::unique_ptr<ConsoleSession> OpenStreamSession();

// Keys from standard input as a file or a pipe, the dialogue shown nowhere,
// and standard output holding the data lines alone.
std::unique_ptr<ConsoleSession> OpenDataSession(DataFormat format);

}  // namespace zquad
