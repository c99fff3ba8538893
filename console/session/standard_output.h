#pragma once

#include <optional>

#include "console/console.h"
#include "console/session/tee_screen.h"
#include "console/stream/data_lines.h"
#include "console/stream/result_stream.h"
#include "console/stream/stream_screen.h"

namespace zquad {

// What standard output gets while the dialogue is shown on a terminal or a
// console: nothing more when it is that screen itself, the plain transcript
// when it is redirected, or the data lines (as solved when redirected, after
// the last screen when it is the screen).
class StandardOutputBeside {
 public:
  StandardOutputBeside(ScreenOutput& shown, bool redirected, std::optional<DataFormat> data);
  StandardOutputBeside(const StandardOutputBeside&) = delete;
  StandardOutputBeside& operator=(const StandardOutputBeside&) = delete;

  // The screen the dialogue writes to, and where its results go.
  ScreenOutput& Screen() { return tee_ ? static_cast<ScreenOutput&>(*tee_) : shown_; }
  ResultOutput* Results() { return results_ ? &*results_ : nullptr; }
  // After the shown screen has had its last output: the errno of a failed
  // write or close, this output's first and then the screen's.
  std::optional<int> Finish();

 private:
  ScreenOutput& shown_;
  std::optional<StreamScreen> transcript_;
  std::optional<TeeScreen> tee_;
  std::optional<ResultStream> results_;
};

}  // namespace zquad
