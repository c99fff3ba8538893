#include "console/output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace zquad {

namespace {
constexpr std::size_t kFlushThreshold = 64 * 1024;
}

void OutputBuffer::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  atLineStart_ = bytes.back() == '\n';
  if (pending_.size() >= kFlushThreshold) Flush();
}

void OutputBuffer::Append(char byte) { Append(std::string_view(&byte, 1)); }

// A closed pipe raises SIGPIPE, which ends the program quietly; any other
// failure (a terminal gone away) drops the text, since there is nobody to show it to.
void OutputBuffer::Flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  pending_.clear();
}

void WriteToStandardError(std::string_view message) {
  OutputBuffer err(2);
  err.Append(message);
  err.Append('\n');
}

}  // namespace zquad
