#include "console/session/standard_output.h"

#include "console/io/descriptors.h"

namespace zquad {

StandardOutput::StandardOutput(ScreenOutput* shown, bool outputAside, std::optional<DataOptions> data,
                               bool messagesShareFile, HeldOutput* heldMessages)
    : shown_(shown) {
  if (data) {
    results_.emplace(kStandardOutput, *data,
                     outputAside ? ResultStream::When::kAsSolved : ResultStream::When::kAtFinish, messagesShareFile,
                     heldMessages);
  } else if (outputAside) {
    transcript_.emplace(kStandardOutput, messagesShareFile, heldMessages);
    if (shown_) tee_.emplace(*shown_, *transcript_);
  }
}

ScreenOutput& StandardOutput::Screen() {
  if (tee_) return *tee_;
  if (shown_) return *shown_;
  if (transcript_) return *transcript_;
  return nowhere_;
}

std::optional<int> StandardOutput::Finish() {
  if (transcript_) {
    transcript_->Finish();
    return transcript_->Failure();
  }
  if (results_) {
    results_->Finish();
    if (results_->Failure()) return results_->Failure();
  }
  return shown_ ? shown_->Failure() : std::nullopt;
}

}  // namespace zquad
