#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/stream/data_lines.h"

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

// What the command line asks of the console.
struct ConsoleOptions {
  // Standard output gets data lines in this format in place of the
  // transcript: with keys from a file or a pipe nothing else (the dialogue is
  // shown nowhere); with keys from a terminal the dialogue is shown on it as
  // without the option, and when standard output is that terminal too, the
  // data lines follow the last screen when the session finishes.
  std::optional<DataFormat> data;
};

// Each platform's folder has its own.
std::unique_ptr<ConsoleSession> OpenConsole(const ConsoleOptions& options);

}  // namespace zquad
