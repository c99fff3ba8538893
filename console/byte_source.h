#pragma once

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

}  // namespace zquad
