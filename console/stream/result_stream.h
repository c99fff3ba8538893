#pragma once

#include <optional>
#include <string>

#include "console/equation_record.h"
#include "console/io/output_buffer.h"
#include "console/stream/data_lines.h"

namespace zquad {

// Solved equations as data lines on a file descriptor, with the checked
// writes of the transcript. Held lines wait for Finish: on a terminal that
// also shows the dialogue, the table follows the last screen instead of
// breaking into it.
class ResultStream : public ResultOutput {
 public:
  enum class When { kAsSolved, kAtFinish };
  // messagesShareFile and messagesFirst as for StreamScreen.
  ResultStream(int fd, DataOptions options, When when, bool messagesShareFile = true,
               HeldOutput* messagesFirst = nullptr);
  ~ResultStream() override { Finish(); }

  void WriteResult(const EquationResult& result) override;
  void Flush() override;
  void BeforeMessage() override {
    if (messagesShareFile_) Flush();
  }
  std::optional<int> Failure() const override { return out_.Failure(); }
  bool WritesNumberPairs() const override { return format_ == DataFormat::kJson; }
  // Writes what is held, and closes the output.
  void Finish();

 private:
  DataFormat format_;
  When when_;
  bool messagesShareFile_;
  std::string held_;
  OutputBuffer out_;
};

}  // namespace zquad
