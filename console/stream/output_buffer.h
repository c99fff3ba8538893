#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zquad {

// Collects output for one file descriptor and writes it in few system calls:
// when asked, and whenever a good amount has gathered, so that memory stays
// flat however much passes through. The first failure is kept, and nothing
// is written after it.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) {}
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view bytes);
  void Append(char byte) { Append(std::string_view(&byte, 1)); }
  void Flush();
  // Flushes, then closes the descriptor: a file system may report a failure
  // only then.
  void Close();
  // Whether nothing has been written since the last line end.
  bool AtLineStart() const { return atLineStart_; }
  // errno of the first write or close that failed.
  std::optional<int> Failure() const { return failure_; }

 private:
  int fd_;
  std::string pending_;
  bool atLineStart_ = true;
  bool closed_ = false;
  std::optional<int> failure_;
};

}  // namespace zquad
