#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console_output.h"
#include "console/entry_input.h"

namespace zquad {

// The console the dialogue runs on: where its entries and answers come from
// and everything it writes, so that the dialogue runs alike on a terminal, a
// pipe and a scripted test console.
class Console {
 public:
  Console(EntryInput& input, ConsoleOutput& output) : input_(input), output_(output) {}

  ScreenOutput& Screen() { return output_.Screen(); }
  ConsoleOutput& Output() { return output_; }

  // As EntryInput gives them.
  bool ReadEntry(std::string& entry) { return input_.ReadEntry(output_, entry); }
  std::optional<Key> ReadAnswer() { return input_.ReadAnswer(output_); }
  long LineOfLastEntry() const { return input_.LineOfLastEntry(); }
  void Judged(std::string_view name, std::string_view kept, EntryVerdict verdict) {
    input_.Judged(output_, name, kept, verdict);
  }

  // How the input stopped, or kOutputFailed where a write failed first, with
  // the warnings written.
  RunEnd End() const;

 private:
  EntryInput& input_;
  ConsoleOutput& output_;
};

}  // namespace zquad
