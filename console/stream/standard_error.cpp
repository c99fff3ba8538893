#include "console/stream/standard_error.h"

#include <cstring>
#include <string>

#include "console/io/output_buffer.h"
#include "console/io/whole_lines_at_end.h"

namespace zquad {

StandardError::StandardError(int fd, bool held) : fd_(fd), held_(held) {}

// A longer message goes out alone. Nothing is left to report a failure of
// standard error itself on.
void StandardError::WriteMessage(std::string_view line) {
  if (size_.load(std::memory_order_relaxed) + line.size() + 1 > kMostHeld) Flush();
  if (line.size() + 1 > kMostHeld) return WriteAlone(line);
  const std::size_t at = size_.load(std::memory_order_relaxed);
  std::memcpy(lines_.data() + at, line.data(), line.size());
  lines_[at + line.size()] = '\n';
  std::atomic_signal_fence(std::memory_order_release);
  size_.store(at + line.size() + 1, std::memory_order_relaxed);
  if (!held_) Flush();
}

void StandardError::WriteAlone(std::string_view line) {
  std::string whole(line);
  whole += '\n';
  const MovingHeldOutput moving;
  WriteAll(fd_, whole);
}

void StandardError::Flush() {
  const std::size_t size = size_.load(std::memory_order_relaxed);
  if (size == 0) return;
  const MovingHeldOutput moving;
  WriteAll(fd_, std::string_view(lines_.data(), size));
  size_.store(0, std::memory_order_relaxed);
}

void StandardError::WriteHeldNow() noexcept {
  const std::size_t size = size_.load(std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_acquire);
  WriteAll(fd_, std::string_view(lines_.data(), size));
}

}  // namespace zquad
