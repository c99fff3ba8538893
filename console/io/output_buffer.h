#pragma once

#include <cassert>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace zquad {

// Writes all the bytes or gives the errno of the failure.
std::optional<int> WriteAll(int fd, std::string_view bytes);

// Output held back elsewhere that must reach its reader before a buffer's
// bytes do.
class HeldOutput {
 public:
  virtual void Flush() = 0;

 protected:
  ~HeldOutput() = default;
};

// Collects output for one file descriptor and writes it in few system calls:
// when asked, and whenever its buffer is full, so that memory stays flat
// however much passes through. The first failure is kept, and nothing is
// written after it.
class OutputBuffer {
 public:
  // Large enough that a file system's cost per write, far above the copy's,
  // is paid seldom; small enough that memory stays flat.
  static constexpr std::size_t kCapacity = std::size_t{256} * 1024;

  // messagesFirst: messages held back for a file or pipe of their own, written
  // before each write of this buffer, so that they never lag behind the output
  // that follows them, even when the program is ended by a signal.
  explicit OutputBuffer(int fd, HeldOutput* messagesFirst = nullptr);
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Most texts fit in the room left and are only copied.
  void Append(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > room_) return AppendLong(bytes);
    std::memcpy(end_, bytes.data(), bytes.size());
    end_ += bytes.size();
    room_ -= bytes.size();
    atLineStart_ = bytes.back() == '\n';
  }
  void Append(char byte) {
    if (room_ == 0) return AppendLong(std::string_view(&byte, 1));
    *end_++ = byte;
    --room_;
    atLineStart_ = byte == '\n';
  }
  // A line's text and its line end, in one copy when they fit.
  void AppendLine(std::string_view text) {
    if (text.size() >= room_) {
      Append(text);
      Append('\n');
      return;
    }
    std::memcpy(end_, text.data(), text.size());
    end_[text.size()] = '\n';
    end_ += text.size() + 1;
    room_ -= text.size() + 1;
    atLineStart_ = true;
  }
  // Room for at most `most` bytes (no more than kCapacity), to be written in
  // place from the pointer given and kept with Commit. After a failure or the
  // close, what is written there is dropped.
  char* Reserve(std::size_t most) {
    assert(most <= kCapacity);
    if (most > room_) Flush();
    return end_;
  }
  // Keeps the bytes written since Reserve, up to `end`.
  void Commit(const char* end) {
    const auto written = static_cast<std::size_t>(end - end_);
    if (written == 0 || written > room_) return;
    end_ += written;
    room_ -= written;
    atLineStart_ = end[-1] == '\n';
  }
  void Flush();
  // Flushes, then closes the descriptor: a file system may report a failure
  // only then.
  void Close();
  // Whether nothing has been written since the last line end.
  bool AtLineStart() const { return atLineStart_; }
  // errno of the first write or close that failed.
  std::optional<int> Failure() const { return failure_; }

 private:
  // More than the room left: the buffer is written out first. After a
  // failure or the close there is no room at all, so every text comes here
  // and is dropped.
  void AppendLong(std::string_view bytes);
  std::size_t RoomWhenEmpty() const;

  // Writes out the messages held back, then the bytes.
  std::optional<int> Write(std::string_view bytes);

  int fd_;
  HeldOutput* messagesFirst_;
  std::unique_ptr<char[]> buffer_;
  char* end_;
  std::size_t room_;
  bool atLineStart_ = true;
  bool closed_ = false;
  std::optional<int> failure_;
};

}  // namespace zquad
