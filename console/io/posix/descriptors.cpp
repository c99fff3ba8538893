#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/io/descriptors.h"

namespace zquad {

long ReadSome(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

long WriteSome(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }

int CloseDescriptor(int fd) { return ::close(fd); }

bool WaitUntilReady(int fd, bool forWriting) {
  pollfd waiting{fd, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
  for (;;) {
    if (::poll(&waiting, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool WritesWhatItReads(int reading, int writing) {
  struct stat input {};
  struct stat output {};
  if (::fstat(reading, &input) != 0 || ::fstat(writing, &output) != 0) return false;
  const int flags = ::fcntl(writing, F_GETFL);
  return S_ISREG(input.st_mode) && input.st_dev == output.st_dev && input.st_ino == output.st_ino && flags >= 0 &&
         (flags & O_ACCMODE) != O_RDONLY;
}

bool SameFile(int first, int second) {
  struct stat a {};
  struct stat b {};
  if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0) return true;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsTerminal(int fd) { return ::isatty(fd) != 0; }

}  // namespace zquad
