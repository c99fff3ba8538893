#include "console/stream/output_buffer.h"

#include <cerrno>

#include "console/stream/fd_io.h"

namespace zquad {

namespace {
constexpr std::size_t kFlushThreshold = 64 * 1024;

// Writes everything or gives the errno of the failure. A signal only
// restarts the write, a non-blocking descriptor is waited for, and a write
// that takes nothing counts as a failure, since it would never end.
std::optional<int> WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const long n = WriteSome(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n == 0) {
      return EIO;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitUntilReady(fd, true)) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return std::nullopt;
}
}  // namespace

void OutputBuffer::Append(std::string_view bytes) {
  if (bytes.empty() || failure_ || closed_) return;
  pending_.append(bytes);
  atLineStart_ = bytes.back() == '\n';
  if (pending_.size() >= kFlushThreshold) Flush();
}

void OutputBuffer::Flush() {
  if (pending_.empty() || failure_ || closed_) return;
  failure_ = WriteAll(fd_, pending_);
  pending_.clear();
}

void OutputBuffer::Close() {
  if (closed_) return;
  Flush();
  closed_ = true;
  if (CloseDescriptor(fd_) != 0 && errno != EINTR && !failure_) failure_ = errno;
}

}  // namespace zquad
