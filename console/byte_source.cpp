#include "console/byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zquad {

int FdByteSource::Next(int timeoutMs) {
  if (pos_ == size_) {
    if (ended_) return kEnded;
    if (!Fill(timeoutMs)) return ended_ ? kEnded : kTimedOut;
  }
  return buffer_[pos_++];
}

// A terminal that hangs up reports the end of its input (read gives 0 or
// fails with EIO); a signal that interrupts the wait only restarts it.
bool FdByteSource::Fill(int timeoutMs) {
  for (;;) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready == 0) return false;
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      return false;
    }
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      pos_ = 0;
      size_ = static_cast<int>(n);
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    ended_ = true;
    return false;
  }
}

}  // namespace zquad
