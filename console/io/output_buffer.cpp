#include "console/io/output_buffer.h"

#include <algorithm>
#include <cerrno>

#include "console/io/descriptors.h"
#include "console/io/whole_lines_at_end.h"

namespace zquad {

namespace {

// A signal only restarts the write, a non-blocking descriptor is waited for,
// and a write that takes nothing counts as a failure, since it would never
// end. `written` counts the bytes that went out.
std::optional<int> WriteCounting(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const long n = WriteSome(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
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

// A file that a write fails on (a full disk, its size limit) keeps whole
// lines only: the start of a line that went out with it is taken back.
std::optional<int> WriteTakingBackCutLine(int fd, std::string_view bytes) {
  std::size_t written = 0;
  const std::optional<int> failure = WriteCounting(fd, bytes, written);
  if (failure && written > 0) {
    const std::size_t lineEnd = bytes.substr(0, written).rfind('\n');
    TakeBackWritten(fd, lineEnd == std::string_view::npos ? written : written - lineEnd - 1);
  }
  return failure;
}

}  // namespace

std::optional<int> WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  return WriteCounting(fd, bytes, written);
}

namespace {

// Past the last line end before `end`, or `begin` where there is none.
char* AfterLastLineEnd(char* begin, char* end) {
  while (end != begin && end[-1] != '\n') --end;
  return end;
}

}  // namespace

OutputBuffer::OutputBuffer(int fd, HeldOutput* messagesFirst)
    : fd_(fd),
      messagesFirst_(messagesFirst),
      buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)),
      end_(buffer_.get()),
      room_(kCapacity) {
  if (fd == kStandardOutput && CatchEndingSignalsFor(fd)) KeepWholeLinesAtEnd(*this);
}

OutputBuffer::~OutputBuffer() {
  Flush();
  ForgetWholeLinesAtEnd(*this);
}

std::optional<int> OutputBuffer::Write(std::string_view bytes) {
  if (messagesFirst_) messagesFirst_->Flush();
  return WriteTakingBackCutLine(fd_, bytes);
}

std::size_t OutputBuffer::RoomWhenEmpty() const { return failure_ || closed_ ? 0 : kCapacity; }

void OutputBuffer::AppendLong(std::string_view bytes) {
  if (bytes.empty() || failure_ || closed_) return;
  atLineStart_ = bytes.back() == '\n';
  while (!bytes.empty()) {
    if (room_ == 0) {
      WriteWholeLines();
      if (failure_) return;
    }
    const std::size_t part = std::min(room_, bytes.size());
    char* const end = End();
    std::memcpy(end, bytes.data(), part);
    Publish(end + part);
    room_ -= part;
    bytes.remove_prefix(part);
  }
}

void OutputBuffer::MakeRoom(std::size_t most) {
  if (failure_ || closed_) return;
  WriteWholeLines();
  if (most > room_) Flush();
}

void OutputBuffer::WriteWholeLines() {
  char* const begin = buffer_.get();
  char* const end = End();
  char* written = AfterLastLineEnd(begin, end);
  if (written == begin) {
    if (room_ > 0) return;
    written = end;
  }
  const MovingHeldOutput moving;
  failure_ = Write(std::string_view(begin, static_cast<std::size_t>(written - begin)));
  const std::size_t rest = failure_ ? 0 : static_cast<std::size_t>(end - written);
  std::memmove(begin, written, rest);
  Publish(begin + rest);
  room_ = failure_ ? 0 : kCapacity - rest;
}

void OutputBuffer::Flush() {
  char* const begin = buffer_.get();
  const auto pending = static_cast<std::size_t>(End() - begin);
  if (pending == 0 || failure_ || closed_) return;
  const MovingHeldOutput moving;
  failure_ = Write(std::string_view(begin, pending));
  Publish(begin);
  room_ = RoomWhenEmpty();
}

void OutputBuffer::Close() {
  if (closed_) return;
  Flush();
  const MovingHeldOutput moving;
  closed_ = true;
  room_ = 0;
  if (CloseDescriptor(fd_) != 0 && errno != EINTR && !failure_) failure_ = errno;
}

void OutputBuffer::WriteWholeLinesNow() noexcept {
  if (messagesFirst_) messagesFirst_->WriteHeldNow();
  if (failure_ || closed_) return;
  char* const begin = buffer_.get();
  char* const end = End();
  std::atomic_signal_fence(std::memory_order_acquire);
  WriteTakingBackCutLine(fd_, std::string_view(begin, static_cast<std::size_t>(AfterLastLineEnd(begin, end) - begin)));
}

}  // namespace zquad
