#include <io.h>
#include <windows.h>

#include "console/io/descriptors.h"

namespace zquad {

// Where the bytes are the file's end: a file opened over a longer one keeps
// what follows them.
void TakeBackWritten(int fd, std::size_t bytes) {
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) return;
  const __int64 at = _lseeki64(fd, 0, SEEK_CUR);
  const auto taken = static_cast<__int64>(bytes);
  if (at < taken || at != _filelengthi64(fd)) return;
  _chsize_s(fd, at - taken);
}

}  // namespace zquad
