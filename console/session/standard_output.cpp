#include "console/session/standard_output.h"

namespace zquad {

namespace {
constexpr int kStandardOutput = 1;
}

StandardOutputBeside::StandardOutputBeside(ScreenOutput& shown, bool redirected, std::optional<DataFormat> data)
    : shown_(shown) {
  if (data) {
    results_.emplace(kStandardOutput, *data,
                     redirected ? ResultStream::When::kAsSolved : ResultStream::When::kAtFinish);
  } else if (redirected) {
    transcript_.emplace(kStandardOutput);
    tee_.emplace(shown_, *transcript_);
  }
}

std::optional<int> StandardOutputBeside::Finish() {
  if (transcript_) {
    transcript_->Finish();
    return transcript_->Failure();
  }
  if (results_) {
    results_->Finish();
    if (results_->Failure()) return results_->Failure();
  }
  return shown_.Failure();
}

}  // namespace zquad
