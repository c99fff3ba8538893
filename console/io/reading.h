#pragma once

#include <cstddef>

namespace zquad {

// What one read of a file or pipe gave: the bytes read, or none at the end
// of the input or when the read failed, with its errno.
struct ReadResult {
  std::size_t count = 0;
  int error = 0;
};

// Reads what is at hand, up to `size` bytes. A signal only restarts the
// read, and a non-blocking descriptor is waited for.
ReadResult ReadRetrying(int fd, void* buffer, std::size_t size);

}  // namespace zquad
