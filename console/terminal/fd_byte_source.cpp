#include "console/terminal/fd_byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zquad {

int FdByteSource::Next(int timeoutMs) {
  if (aheadPos_ < ahead_.size()) return static_cast<std::uint8_t>(ahead_[aheadPos_++]);
  if (pos_ == size_) {
    if (end_.how != RunEnd::How::kGoingOn) return kEnded;
    if (!Fill(timeoutMs)) return end_.how != RunEnd::How::kGoingOn ? kEnded : kTimedOut;
  }
  return buffer_[pos_++];
}

// A terminal that hangs up reports the end of its input (read gives 0 or
// fails with EIO); a signal that interrupts the wait only restarts it.
bool FdByteSource::Fill(int timeoutMs) {
  for (;;) {
    pollfd waiting[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = ::poll(waiting, wakeFd_ >= 0 ? 2 : 1, timeoutMs);
    if (ready == 0) return false;
    if (ready < 0) {
      if (errno == EINTR) continue;
      end_ = {RunEnd::How::kInputFailed, errno};
      return false;
    }
    if (wakeFd_ >= 0 && (waiting[1].revents & POLLIN) != 0) {
      onSignals_(TakeSignalEvents());
      if ((waiting[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    }
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      pos_ = 0;
      size_ = static_cast<int>(n);
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n == 0 || errno == EIO) {
      end_.how = RunEnd::How::kHungUp;
    } else {
      end_ = {RunEnd::How::kInputFailed, errno};
    }
    return false;
  }
}

}  // namespace zquad
