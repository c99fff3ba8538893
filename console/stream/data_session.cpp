/*
 * Runs the dialogue on keys from standard input without showing it, while each solved equation
 * goes to standard output's buffer as a data line.
 */
#include "console/stream/data_session.h"

#include "console/no_screen.h"
#include "console/stream/result_stream.h"
#include "console/stream/standard_error.h"
#include "console/stream/stream_keys.h"

namespace zquad {

namespace {

constexpr int kStandardInput = 0, kStandardOutput = 1;

class DataSession : public ConsoleSession {
 public:
  explicit DataSession(DataFormat format)
      : keys_(kStandardInput),
        results_(kStandardOutput, format, ResultStream::When::kAsSolved),
        console_(keys_, screen_, errors_, &results_) {}
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    // The last write and the close can still fail, so the failure is read only after them.
    results_.Finish();
    return results_.Failure();
  }

 private:
  StreamKeys keys_;
  NoScreen screen_;
  ResultStream results_;
  StandardError errors_;
  // Declared last, since it is built from the members above and must be destroyed before them.
  Console console_;
};

}  // namespace

std::unique_ptr<ConsoleSession> OpenDataSession(DataFormat format) { return std::make_unique<DataSession>(format); }

}  // namespace zquad
