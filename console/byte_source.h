#pragma once

#include <cstdint>

namespace zquad {

// Bytes from the keyboard, with a bounded wait for the rest of an escape
// sequence.
class ByteSource {
 public:
  static constexpr int kTimedOut = -1;
  static constexpr int kEnded = -2;
  static constexpr int kWaitForever = -1;

  virtual ~ByteSource() = default;
  // The next byte (0-255), kTimedOut when none came within timeoutMs, or
  // kEnded once the input has ended.
  virtual int Next(int timeoutMs) = 0;
  // Whether a byte is at hand without waiting.
  virtual bool Ready() const = 0;
};

// Reads a file descriptor in chunks; every wait blocks in the kernel.
class FdByteSource : public ByteSource {
 public:
  explicit FdByteSource(int fd) : fd_(fd) {}
  int Next(int timeoutMs) override;
  bool Ready() const override { return pos_ < size_; }

 private:
  bool Fill(int timeoutMs);

  int fd_;
  std::uint8_t buffer_[256] = {};
  int pos_ = 0;
  int size_ = 0;
  bool ended_ = false;
};

}  // namespace zquad
