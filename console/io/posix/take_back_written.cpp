#include <sys/stat.h>
#include <unistd.h>

#include "console/io/descriptors.h"

namespace zquad {

// Where the bytes are the file's end: a file opened over a longer one keeps
// what follows them. Only calls a signal handler may make.
void TakeBackWritten(int fd, std::size_t bytes) {
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) return;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  const auto taken = static_cast<off_t>(bytes);
  if (at != file.st_size || at < taken) return;
  [[maybe_unused]] const int truncated = ::ftruncate(fd, at - taken);  // the write's failure is reported already
}

}  // namespace zquad
