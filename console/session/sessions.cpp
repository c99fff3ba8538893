#include "console/session/sessions.h"

#include "console/session/no_screen.h"
#include "console/stream/result_stream.h"
#include "console/stream/standard_error.h"
#include "console/stream/stream_keys.h"
#include "console/stream/stream_screen.h"

namespace zquad {

namespace {

constexpr int kStandardInput = 0, kStandardOutput = 1;

class StreamSession : public ConsoleSession {
 public:
  StreamSession() : keys_(kStandardInput), screen_(kStandardOutput), console_(keys_, screen_, errors_) {}
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    screen_.Finish();
    return screen_.Failure();
  }

 private:
  StreamKeys keys_;
  StreamScreen screen_;
  StandardError errors_;
  Console console_;
};

class DataSession : public ConsoleSession {
 public:
  explicit DataSession(DataFormat format)
      : keys_(kStandardInput),
        results_(kStandardOutput, format, ResultStream::When::kAsSolved),
        console_(keys_, screen_, errors_, &results_) {}
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    results_.Finish();
    return results_.Failure();
  }

 private:
  StreamKeys keys_;
  NoScreen screen_;
  ResultStream results_;
  StandardError errors_;
  Console console_;
};

}  // namespace

std::unique_ptr<ConsoleSession> OpenStreamSession() { return std::make_unique<StreamSession>(); }

std::unique_ptr<ConsoleSession> OpenDataSession(DataFormat format) { return std::make_unique<DataSession>(format); }

}  // namespace zquad
