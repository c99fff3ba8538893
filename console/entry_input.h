#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/coefficient.h"
#include "console/console_output.h"
#include "console/key_codes.h"
#include "console/run_end.h"

namespace zquad {

// Where the dialogue's entries and answers come from: keys typed at a
// terminal or console through the line editor, or the lines of a file or
// pipe. The output is handed in, so that what is written is out before each
// wait for input.
class EntryInput {
 public:
  virtual ~EntryInput() = default;
  // One entry, echoed on the output's screen and ended there, into `entry`,
  // which it replaces. Enter ends it wherever the insertion point stands; at
  // the end of the input a non-empty entry counts as entered, and an empty
  // one gives false, as does any entry when the terminal hangs up or once a
  // write has failed.
  virtual bool ReadEntry(ConsoleOutput& output, std::string& entry) = 0;
  // The key that answers the final prompt; nothing once the input has ended
  // or a write has failed.
  virtual std::optional<Key> ReadAnswer(ConsoleOutput& output) = 0;
  // What the dialogue made of the entry just read (kUnfinished: the input
  // ended before one was given): input in lines names each line that was not
  // taken as written.
  virtual void Judged(ConsoleOutput&, std::string_view /*name*/, std::string_view /*kept*/, EntryVerdict) {}
  // The input line the last entry came from, counted from 1; 0 for keys
  // typed at a terminal or console.
  virtual long LineOfLastEntry() const { return 0; }
  // kGoingOn while input may come; else how it stopped.
  virtual RunEnd End() const = 0;
};

}  // namespace zquad
