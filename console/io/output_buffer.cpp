/*
 * Gathers bytes in one fixed buffer and hands them to a descriptor in order, retrying until all
 * are taken or an error is final. Room of zero is how a failure or a close is signalled: the
 * inline appends then fall through to AppendLong, which drops the text.
 */
#include "console/io/output_buffer.h"

#include <cerrno>

#include "console/io/descriptors.h"

namespace zquad {

// A signal only restarts the write, a non-blocking descriptor is waited for,
// and a write that takes nothing counts as a failure, since it would never
// end.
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

OutputBuffer::OutputBuffer(int fd, HeldOutput* messagesFirst)
    : fd_(fd),
      messagesFirst_(messagesFirst),
      buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)),
      end_(buffer_.get()),
      room_(kCapacity) {}

std::optional<int> OutputBuffer::Write(std::string_view bytes) {
  if (messagesFirst_) messagesFirst_->Flush();
  return WriteAll(fd_, bytes);
}

std::size_t OutputBuffer::RoomWhenEmpty() const { return failure_ || closed_ ? 0 : kCapacity; }

void OutputBuffer::AppendLong(std::string_view bytes) {
  if (bytes.empty() || failure_ || closed_) return;
  atLineStart_ = bytes.back() == '\n';
  Flush();
  if (failure_) return;
  // The buffer is empty here, so a text above its 262144 bytes can be written directly without
  // overtaking earlier output.
  if (bytes.size() > room_) {
    failure_ = Write(bytes);
    if (failure_) room_ = 0;
    return;
  }
  std::memcpy(end_, bytes.data(), bytes.size());
  end_ += bytes.size();
  room_ -= bytes.size();
}

void OutputBuffer::Flush() {
  const std::size_t pending = static_cast<std::size_t>(end_ - buffer_.get());
  if (pending == 0 || failure_ || closed_) return;
  failure_ = Write(std::string_view(buffer_.get(), pending));
  // Emptied even when the write failed, so the pending bytes are dropped and not sent twice.
  end_ = buffer_.get();
  room_ = RoomWhenEmpty();
}

void OutputBuffer::Close() {
  if (closed_) return;
  Flush();
  closed_ = true;
  room_ = 0;
  // An earlier write failure is kept over the one from closing, and an interrupted close is not
  // counted as a failure.
  if (CloseDescriptor(fd_) != 0 && errno != EINTR && !failure_) failure_ = errno;
}

}  // namespace zquad
