#pragma once

#include <memory>
#include <optional>

#include "console/console.h"
#include "console/console_output.h"
#include "console/stream/data_lines.h"

namespace zquad {

// The console the program runs on, chosen for what standard input and output
// are (a terminal or console, a file, a pipe). Every change it makes to them
// is undone when it goes, however the program ends.
class ProgramConsole {
 public:
  virtual ~ProgramConsole() = default;
  // Where everything is written.
  virtual ConsoleOutput& Output() = 0;
  // The console with the dialogue's entries; only when it was opened for
  // the dialogue.
  virtual Console& ForDialogue() = 0;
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
  // data lines follow the last screen when the program finishes.
  std::optional<DataOptions> data;
  // Whether the entries come from the user. Without them the equations are
  // handed over (operands, --batch) and no key is read: a terminal or
  // console on standard output shows the results in the dialogue's colours,
  // with its keyboard left as it is; elsewhere standard output gets the
  // plain transcript or the data lines.
  bool dialogue = true;
};

std::unique_ptr<ProgramConsole> OpenConsole(const ConsoleOptions& options);

}  // namespace zquad
