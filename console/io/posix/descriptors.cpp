#include <poll.h>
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

}  // namespace zquad
