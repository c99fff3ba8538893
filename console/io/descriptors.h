#pragma once

#include <cstddef>

namespace zquad {

constexpr int kStandardInput = 0, kStandardOutput = 1, kStandardError = 2;

// The few calls on a file descriptor that files and pipes need, each as its
// platform has it. They fail as read(2) and write(2) do: -1 with errno set.
long ReadSome(int fd, void* buffer, std::size_t size);
long WriteSome(int fd, const void* bytes, std::size_t size);
int CloseDescriptor(int fd);
// Opens a file for reading its bytes as they stand: -1 with errno set when
// it cannot be opened.
int OpenForReading(const char* path);
// Waits until a non-blocking descriptor can be read or written again; false
// with errno set when waiting itself fails.
bool WaitUntilReady(int fd, bool forWriting);
// Takes the last `bytes` written off a regular file whose end they are (a
// line cut short by a failed write); anything else is left as it is. Each
// platform has it in a file of its own, apart from the calls above, which a
// test harness may stand in for.
void TakeBackWritten(int fd, std::size_t bytes);
// Whether both descriptors are one and the same regular file, written
// through the second: reading it while writing would read back what was
// written, without end.
bool WritesWhatItReads(int reading, int writing);
// Whether two descriptors lead to the same file, pipe or device, where what
// is written to either lands in the order it was written; true when that
// cannot be told.
bool SameFile(int first, int second);
// Whether the descriptor is a terminal or console, where a person may be
// reading as it is written.
bool IsTerminal(int fd);

}  // namespace zquad
