#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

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

}  // namespace zquad::testing
