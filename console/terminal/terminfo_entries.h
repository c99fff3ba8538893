#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zquad {

// What the environment says of where terminal descriptions are kept:
// TERMINFO, HOME and TERMINFO_DIRS, each null where it is unset.
struct TerminfoEnvironment {
  const char* terminfo = nullptr;
  const char* home = nullptr;
  const char* dirs = nullptr;
};

// The directories ncurses searches for a description, in its order: TERMINFO,
// ~/.terminfo, each of TERMINFO_DIRS (an empty one standing for the system's
// own), then the system's.
std::vector<std::string> TerminfoDirectories(const TerminfoEnvironment& environment);

// Whether every entry for the type in those directories (DIR/x/xterm) that
// exists is a regular file. ncurses opens each in turn until one reads as a
// description, and opening a FIFO would wait for a writer without end: where
// one is not a file, none is opened. A name ncurses does not look up (one
// with a slash) opens nothing, and passes.
bool EntriesAreFiles(std::string_view type, const std::vector<std::string>& directories);

}  // namespace zquad
