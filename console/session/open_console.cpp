#include "console/session/open_console.h"

#include <utility>

#include "console/io/descriptors.h"
#include "console/session/no_keys.h"
#include "console/session/platform_console.h"
#include "console/session/standard_output.h"
#include "console/stream/standard_error.h"
#include "console/stream/stream_keys.h"

namespace zquad {

namespace {

// Messages are held back for a file or pipe of their own, and written before
// standard output is. They go out one by one where a person may read them
// among the screen's lines: on a terminal, in the file that standard output
// goes to as well, or beside a console that shows the dialogue.
bool MessagesHeld(bool shown, bool messagesShareFile) {
  return !shown && !messagesShareFile && !IsTerminal(kStandardError);
}

// Keys from the console that shows the dialogue, or from standard input as
// a file or a pipe; the screen the console's, or none; and what standard
// output gets beside it.
class Session final : public ConsoleSession {
 public:
  Session(std::unique_ptr<ShownConsole> shown, bool redirected, std::optional<DataFormat> data, bool keys = true)
      : shown_(std::move(shown)),
        errors_(kStandardError, MessagesHeld(shown_ != nullptr, messagesShareFile_)),
        output_(shown_ ? &shown_->Screen() : nullptr, redirected, data, messagesShareFile_, &errors_),
        console_(keys ? Keys() : noKeys_, output_.Screen(), errors_, output_.Results()) {}
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    errors_.Flush();
    if (shown_) shown_->Finish();
    return output_.Finish();
  }

 private:
  KeyInput& Keys() {
    if (shown_ && shown_->Keys()) return *shown_->Keys();
    return fileKeys_.emplace(kStandardInput);
  }

  std::unique_ptr<ShownConsole> shown_;
  const bool messagesShareFile_ = SameFile(kStandardOutput, kStandardError);
  std::optional<StreamKeys> fileKeys_;
  NoKeys noKeys_;
  StandardError errors_;
  StandardOutput output_;
  Console console_;
};

// Equations handed over are shown as they are solved; the keyboard is not
// the program's.
std::unique_ptr<ConsoleSession> OpenConsoleForEquations(const ConsoleOptions& options, const StandardStreams& streams) {
  if (options.data) return std::make_unique<Session>(nullptr, true, options.data, false);
  if (streams.screenIsConsole) return std::make_unique<Session>(TakeConsoleForShowing(), false, std::nullopt, false);
  return std::make_unique<Session>(nullptr, true, std::nullopt, false);
}

}  // namespace

std::unique_ptr<ConsoleSession> OpenConsole(const ConsoleOptions& options) {
  const StandardStreams streams = InspectStandardStreams();
  if (!options.dialogue) return OpenConsoleForEquations(options, streams);
  if (streams.keysFromConsole) {
    if (std::unique_ptr<ShownConsole> shown = TakeConsoleForDialogue(streams.screenIsConsole)) {
      return std::make_unique<Session>(std::move(shown), !streams.screenIsConsole, options.data);
    }
  }
  // The data lines alone, shown nowhere, wherever standard output goes.
  if (options.data) return std::make_unique<Session>(nullptr, true, options.data);
  if (streams.screenIsConsole) return std::make_unique<Session>(TakeConsoleForShowing(), false, std::nullopt);
  return std::make_unique<Session>(nullptr, true, std::nullopt);
}

}  // namespace zquad
