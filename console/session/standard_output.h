#pragma once

#include <optional>

#include "console/equation_record.h"
#include "console/screen_output.h"
#include "console/session/no_screen.h"
#include "console/session/tee_screen.h"
#include "console/stream/data_lines.h"
#include "console/stream/result_stream.h"
#include "console/stream/stream_screen.h"

namespace zquad {

// What standard output gets: with no console shown, the plain transcript, or
// the data lines alone; beside a terminal or console that shows the dialogue,
// nothing more when it is that screen itself, the plain transcript when it is
// redirected, or the data lines (as solved when redirected, after the last
// screen when it is the screen).
class StandardOutput {
 public:
  // outputAside: standard output is not the shown console (always so where
  // none is shown). messagesShareFile: standard error leads to standard output's file, so
  // that a message needs the output before it written first. heldMessages:
  // messages that may be held back, written before each write of standard
  // output.
  StandardOutput(ScreenOutput* shown, bool outputAside, std::optional<DataOptions> data, bool messagesShareFile,
                 HeldOutput* heldMessages);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // The screen the dialogue writes to, and where its results go.
  ScreenOutput& Screen();
  ResultOutput* Results() { return results_ ? &*results_ : nullptr; }
  // After the shown screen has had its last output: the errno of a failed
  // write or close, this output's first and then the screen's.
  std::optional<int> Finish();

 private:
  ScreenOutput* shown_;
  std::optional<StreamScreen> transcript_;
  std::optional<TeeScreen> tee_;
  std::optional<ResultStream> results_;
  NoScreen nowhere_;
};

}  // namespace zquad
