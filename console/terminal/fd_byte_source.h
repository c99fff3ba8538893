#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/byte_source.h"
#include "console/key_input.h"
#include "console/terminal/signals.h"

namespace zquad {

// Reads the keyboard's terminal in chunks. Every wait blocks in the kernel,
// beside the descriptor that signals wake it with, so a resize or a continue
// is handled at once and an idle zquad uses no CPU.
class FdByteSource : public ByteSource {
 public:
  using SignalHandler = std::function<void(SignalEvents)>;
  FdByteSource(int fd, int wakeFd, SignalHandler onSignals)
      : fd_(fd), wakeFd_(wakeFd), onSignals_(std::move(onSignals)) {}

  // Bytes that came before the dialogue began (typed while the terminal's
  // answers were awaited); they are read first.
  void TypedAhead(std::string_view bytes) { ahead_.append(bytes); }
  int Next(int timeoutMs) override;
  bool Ready() const override { return aheadPos_ < ahead_.size() || pos_ < size_; }
  RunEnd End() const { return end_; }

 private:
  bool Fill(int timeoutMs);

  int fd_;
  int wakeFd_;
  SignalHandler onSignals_;
  std::string ahead_;
  std::size_t aheadPos_ = 0;
  std::uint8_t buffer_[256] = {};
  int pos_ = 0;
  int size_ = 0;
  RunEnd end_;
};

}  // namespace zquad
