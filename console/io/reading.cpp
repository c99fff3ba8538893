#include "console/io/reading.h"

#include <cerrno>

#include "console/io/descriptors.h"

namespace zquad {

ReadResult ReadRetrying(int fd, void* buffer, std::size_t size) {
  for (;;) {
    const long n = ReadSome(fd, buffer, size);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitUntilReady(fd, false)) return {0, errno};
    } else if (errno != EINTR) {
      return {0, errno};
    }
  }
}

}  // namespace zquad
