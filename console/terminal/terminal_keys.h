#pragma once

#include <chrono>

#include "console/key_decoder.h"
#include "console/key_input.h"
#include "console/terminal/fd_byte_source.h"

namespace zquad {

// Keys from a terminal in raw mode. Its input ends only when it hangs up.
class TerminalKeys : public KeyInput {
 public:
  using Clock = std::chrono::steady_clock;
  explicit TerminalKeys(FdByteSource& bytes)
      : bytes_(bytes), decoder_(bytes, [this] { return Clock::now() < answersUntil_; }) {}
  std::optional<Key> NextKey() override { return decoder_.Next(); }
  std::optional<Key> NextAnswer() override { return decoder_.NextAnswer(); }
  bool KeyReady() override { return decoder_.KeyReady(); }
  RunEnd End() const override { return bytes_.End(); }
  // The terminal has been asked and has not answered all yet: its answers
  // are awaited until then (no later than the time given).
  void AwaitAnswersUntil(Clock::time_point until) { answersUntil_ = until; }

 private:
  FdByteSource& bytes_;
  Clock::time_point answersUntil_{};
  KeyDecoder decoder_;
};

}  // namespace zquad
