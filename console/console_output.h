#pragma once

#include <optional>
#include <string_view>

#include "console/equation_record.h"
#include "console/message_output.h"
#include "console/quoted_text.h"
#include "console/screen_output.h"

namespace zquad {

// Everything the program writes: the screen (a terminal, a console, the
// transcript of a file or pipe, or nowhere), the data lines beside it, and
// standard error, which a reader of both sees in the order they were written.
class ConsoleOutput {
 public:
  // Solved equations go to results as well, as data lines, when given.
  // readable: what the reader of the messages can show of a text quoted in
  // them.
  ConsoleOutput(ScreenOutput& screen, MessageOutput& messages, ResultOutput* results = nullptr,
                Readable readable = Readable::kUtf8)
      : screen_(screen),
        shown_(screen.Shows() ? &screen : nullptr),
        messages_(messages),
        results_(results),
        readable_(readable) {}
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  ScreenOutput& Screen() { return screen_; }
  // The screen where what is written to it is shown; nothing where it is
  // shown nowhere, so that no text is made for it.
  ScreenOutput* ShownScreen() { return shown_; }
  ResultOutput* Results() { return results_; }

  // A line of the input that was not taken as written: counted, and named on
  // standard error.
  void Warn(std::string_view message);
  int Warnings() const { return warnings_; }
  Readable MessagesReadable() const { return readable_; }
  // A line on standard error, after the screen's current line has ended and
  // what a reader of both must see first is out.
  void WriteError(std::string_view message);
  // Everything written so far reaches its reader, as before a wait for input.
  void Flush();
  // errno of the first write of the screen or the data lines that failed;
  // nothing more reaches them after it.
  std::optional<int> Failure() const;

 private:
  ScreenOutput& screen_;
  ScreenOutput* shown_;
  MessageOutput& messages_;
  ResultOutput* results_;
  Readable readable_;
  int warnings_ = 0;
};

}  // namespace zquad
