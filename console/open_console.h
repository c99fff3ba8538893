#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace zquad {

// The console the program runs on, chosen for what standard input and output
// are (a terminal or console, a file, a pipe). Every change it makes to them
// is undone when it goes, however the program ends.
class ConsoleSession {
 public:
  virtual ~ConsoleSession() = default;
  virtual Console& Dialogue() = 0;
  // Ends the last line, gives the terminal back and closes the output; the
  // errno of a write or close that failed.
  virtual std::optional<int> Finish() = 0;
};

// Each platform's folder has its own.
std::unique_ptr<ConsoleSession> OpenConsole();

// Text for standard output outside the dialogue (--help, --version), closed
// at once; the errno of a write or close that failed.
std::optional<int> WriteStandardOutput(std::string_view text);

}  // namespace zquad
