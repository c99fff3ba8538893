#pragma once

#include <atomic>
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
  // The same from a signal handler, before the program ends: write only.
  virtual void WriteHeldNow() noexcept = 0;

 protected:
  ~HeldOutput() = default;
};

// Collects output for one file descriptor and writes it in few system calls:
// when asked, and whenever its buffer is full, so that memory stays flat
// however much passes through. A full buffer is written up to its last line
// end, the rest kept for the next write, so that a reader that is ended, or
// a program that is, leaves whole lines behind; only a line longer than the
// buffer goes out in pieces. On standard output other than a terminal it is
// also what a signal that ends the program writes first (whole lines only).
// The first failure is kept, and nothing is written after it.
class OutputBuffer {
 public:
  // Large enough that a file system's cost per write, far above the copy's,
  // is paid seldom; small enough that memory stays flat.
  static constexpr std::size_t kCapacity = std::size_t{256} * 1024;

  // messagesFirst: messages held back for a file or pipe of their own, written
  // before each write of this buffer, so that they never lag behind the output
  // that follows them, even when the program is ended by a signal.
  explicit OutputBuffer(int fd, HeldOutput* messagesFirst = nullptr);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Most texts fit in the room left and are only copied.
  void Append(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > room_) return AppendLong(bytes);
    char* const end = End();
    std::memcpy(end, bytes.data(), bytes.size());
    Publish(end + bytes.size());
    room_ -= bytes.size();
    atLineStart_ = bytes.back() == '\n';
  }
  void Append(char byte) {
    if (room_ == 0) return AppendLong(std::string_view(&byte, 1));
    char* const end = End();
    *end = byte;
    Publish(end + 1);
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
    char* const end = End();
    std::memcpy(end, text.data(), text.size());
    end[text.size()] = '\n';
    Publish(end + text.size() + 1);
    room_ -= text.size() + 1;
    atLineStart_ = true;
  }
  // Room for at most `most` bytes (no more than kCapacity), to be written in
  // place from the pointer given and kept with Commit. After a failure or the
  // close, what is written there is dropped.
  char* Reserve(std::size_t most) {
    assert(most <= kCapacity);
    if (most > room_) MakeRoom(most);
    return End();
  }
  // Keeps the bytes written since Reserve, up to `end`.
  void Commit(const char* end) {
    char* const start = End();
    const auto written = static_cast<std::size_t>(end - start);
    if (written == 0 || written > room_) return;
    Publish(start + written);
    room_ -= written;
    atLineStart_ = end[-1] == '\n';
  }
  // Writes out everything held, a line's start too (a prompt).
  void Flush();
  // Flushes, then closes the descriptor: a file system may report a failure
  // only then.
  void Close();
  // Whether nothing has been written since the last line end.
  bool AtLineStart() const { return atLineStart_; }
  // errno of the first write or close that failed.
  std::optional<int> Failure() const { return failure_; }
  // From a signal handler, while nothing is being written or moved: the held
  // messages, then the whole lines held. Write only.
  void WriteWholeLinesNow() noexcept;

 private:
  // A signal handler may read the bytes up to the end at any time: each
  // byte is in place before the end passes it.
  char* End() const { return end_.load(std::memory_order_relaxed); }
  void Publish(char* end) {
    std::atomic_signal_fence(std::memory_order_release);
    end_.store(end, std::memory_order_relaxed);
  }
  // More than the room left: the buffer is filled and written out up to its
  // last line end, as often as needed. After a failure or the close there is
  // no room at all, so every text comes here and is dropped.
  void AppendLong(std::string_view bytes);
  // Room for `most` bytes: the whole lines go out first, and everything when
  // that is not enough.
  void MakeRoom(std::size_t most);
  // Writes the bytes up to the last line end, or all of a full buffer that
  // holds none; the rest moves to the front.
  void WriteWholeLines();
  std::size_t RoomWhenEmpty() const;

  // Writes out the messages held back, then the bytes.
  std::optional<int> Write(std::string_view bytes);

  int fd_;
  HeldOutput* messagesFirst_;
  std::unique_ptr<char[]> buffer_;
  std::atomic<char*> end_;
  std::size_t room_;
  bool atLineStart_ = true;
  bool closed_ = false;
  std::optional<int> failure_;
};

}  // namespace zquad
