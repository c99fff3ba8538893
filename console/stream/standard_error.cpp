#include "console/stream/standard_error.h"

#include "console/io/output_buffer.h"

namespace zquad {

StandardError::StandardError(int fd, bool held) : fd_(fd), held_(held) {
  if (held_) lines_.reserve(kMostHeld);
}

// A longer message goes out alone. Nothing is left to report a failure of
// standard error itself on.
void StandardError::WriteMessage(std::string_view line) {
  if (lines_.size() + line.size() + 1 > kMostHeld) Flush();
  lines_.append(line);
  lines_.push_back('\n');
  if (!held_ || lines_.size() > kMostHeld) Flush();
}

void StandardError::Flush() {
  if (lines_.empty()) return;
  WriteAll(fd_, lines_);
  lines_.clear();
}

}  // namespace zquad
