#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

#include "console/io/output_buffer.h"
#include "console/message_output.h"

namespace zquad {

// Messages on a descriptor, standard error, one whole line each: at once, or
// held back and written a few dozen lines at a time, so that a long input
// with many refused lines does not cost a write for each of them. Held
// messages go out when the next one would not fit, on Flush (which the
// console calls before a wait for a key, and standard output's buffer before
// each of its writes), and at the end.
class StandardError final : public MessageOutput, public HeldOutput {
 public:
  // A pipe takes a write of up to 4 KiB in one piece (PIPE_BUF on Linux), so
  // held lines stay whole among other writers' lines too.
  static constexpr std::size_t kMostHeld = 4096;

  StandardError(int fd, bool held);
  ~StandardError() override { Flush(); }
  StandardError(const StandardError&) = delete;
  StandardError& operator=(const StandardError&) = delete;

  void WriteMessage(std::string_view line) override;
  void Flush() override;
  void WriteHeldNow() noexcept override;

 private:
  void WriteAlone(std::string_view line);

  int fd_;
  bool held_;
  // Whole lines; a signal handler may write those up to the size at any
  // time, so each is in place before the size takes it in.
  std::array<char, kMostHeld> lines_;
  std::atomic<std::size_t> size_{0};
};

}  // namespace zquad
