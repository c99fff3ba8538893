#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace zquad::testing {

// A pipe whose writing end a screen writes to, and whose reading end gives
// back what it wrote so far.
class PipeReader {
 public:
  PipeReader() {
    if (::pipe(fds_) == 0) ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  ~PipeReader() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  int WriteEnd() const { return fds_[1]; }
  std::string Written() {
    std::string all;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fds_[0], chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<std::size_t>(n));
    return all;
  }

 private:
  int fds_[2] = {-1, -1};
};

// A pipe that already holds the whole input and is closed for writing, for
// keys from a pipe.
class PipedInput {
 public:
  explicit PipedInput(std::string_view input) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fds[1], input.data(), input.size());
    ::close(fds[1]);
    readEnd_ = fds[0];
  }
  ~PipedInput() { ::close(readEnd_); }
  PipedInput(const PipedInput&) = delete;
  PipedInput& operator=(const PipedInput&) = delete;
  int ReadEnd() const { return readEnd_; }

 private:
  int readEnd_ = -1;
};

}  // namespace zquad::testing
