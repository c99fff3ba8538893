#pragma once

#include <string>
#include <string_view>

namespace zquad {

// Collects output for one file descriptor and writes it in few system calls:
// when asked, and whenever a good amount has gathered, so that memory stays
// flat however much passes through.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) {}
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view bytes);
  void Append(char byte);
  void Flush();
  // Whether nothing has been written since the last line end.
  bool AtLineStart() const { return atLineStart_; }

 private:
  int fd_;
  std::string pending_;
  bool atLineStart_ = true;
};

// One line on standard error, unbuffered.
void WriteToStandardError(std::string_view message);

}  // namespace zquad
