#include "console/io/output_buffer.h"

#include "console/io/descriptors.h"
#include "console/stream/standard_error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zquad {
namespace {

// A file in the temporary folder, read back whole.
class ScratchFile {
 public:
  ScratchFile() : fd_(::mkstemp(path_)) {}
  ~ScratchFile() {
    ::close(fd_);
    ::unlink(path_);
  }
  int Fd() const { return fd_; }
  std::string Contents() const {
    std::string all;
    char chunk[65536];
    ssize_t n;
    for (off_t at = 0; (n = ::pread(fd_, chunk, sizeof chunk, at)) > 0; at += n) {
      all.append(chunk, static_cast<std::size_t>(n));
    }
    return all;
  }

 private:
  char path_[32] = "/tmp/zquad-outputXXXXXX";
  int fd_;
};

// Small texts that fill the buffer over and over, one that is larger than
// the buffer, and single bytes: all of it arrives, in order.
TEST(OutputBuffer, EveryTextArrivesWholeAndInOrder) {
  ScratchFile file;
  std::string expected;
  {
    OutputBuffer out(::dup(file.Fd()));
    for (int i = 0; expected.size() < 3 * OutputBuffer::kCapacity; ++i) {
      const std::string text = std::to_string(i);
      if (i % 7 == 0) {
        out.AppendLine(text);
        expected += text + "\n";
      } else {
        out.Append(text + " ");
        expected += text + " ";
      }
    }
    const std::string large(OutputBuffer::kCapacity + 1000, 'x');
    out.Append(large);
    out.Append('\n');
    out.Append("");
    expected += large + "\n";
    EXPECT_TRUE(out.AtLineStart());
    out.Close();
    EXPECT_EQ(out.Failure(), std::nullopt);
  }
  EXPECT_EQ(file.Contents(), expected);
}

// Texts after a failure are dropped without another attempt, and the close
// does not hide the failure.
TEST(OutputBuffer, TheFirstFailureIsKept) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  OutputBuffer out(full);
  out.Append(std::string(OutputBuffer::kCapacity + 1, 'x'));
  EXPECT_EQ(out.Failure(), ENOSPC);
  out.Append("more");
  out.AppendLine("and a line");
  out.Append('!');
  out.Flush();
  out.Close();
  EXPECT_EQ(out.Failure(), ENOSPC);
}

// Text written in place keeps its order with appended text; a reservation
// beyond the room left writes out the buffer first, and only what was
// committed counts.
TEST(OutputBuffer, TextWrittenInPlaceArrivesInOrder) {
  ScratchFile file;
  std::string expected;
  {
    OutputBuffer out(::dup(file.Fd()));
    for (int i = 0; expected.size() < 3 * OutputBuffer::kCapacity; ++i) {
      const std::string text = std::to_string(i) + (i % 3 == 0 ? "\n" : " ");
      if (i % 2 == 0) {
        char* const room = out.Reserve(1000);
        std::memcpy(room, text.data(), text.size());
        room[text.size()] = '#';  // written but not committed
        out.Commit(room + text.size());
      } else {
        out.Append(text);
      }
      expected += text;
      EXPECT_EQ(out.AtLineStart(), text.back() == '\n');
    }
    char* const whole = out.Reserve(OutputBuffer::kCapacity);
    std::memset(whole, 'y', OutputBuffer::kCapacity);
    out.Commit(whole + OutputBuffer::kCapacity);
    expected += std::string(OutputBuffer::kCapacity, 'y');
    out.Commit(out.Reserve(10));  // nothing written
    out.Close();
    EXPECT_EQ(out.Failure(), std::nullopt);
  }
  EXPECT_EQ(file.Contents(), expected);
}

// After a failure, what is written in place is dropped as well.
TEST(OutputBuffer, TextWrittenInPlaceAfterAFailureIsDropped) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  OutputBuffer out(full);
  out.Append("x");
  out.Flush();
  ASSERT_EQ(out.Failure(), ENOSPC);
  char* const room = out.Reserve(OutputBuffer::kCapacity);
  std::memset(room, 'z', OutputBuffer::kCapacity);
  out.Commit(room + OutputBuffer::kCapacity);
  out.Close();
  EXPECT_EQ(out.Failure(), ENOSPC);
}

// Messages held for a file of their own are written before each write of the
// output, whether it is asked for or the buffer is full: none lags behind the
// output that follows it. Here both go to one file, to show the order.
TEST(OutputBuffer, HeldMessagesAreWrittenBeforeTheOutput) {
  ScratchFile file;
  StandardError errors(file.Fd(), true);
  OutputBuffer out(::dup(file.Fd()), &errors);
  errors.WriteMessage("zquad: line 1: a must not be 0");
  out.Append("  a ? 0\n");
  EXPECT_EQ(file.Contents(), "");
  out.Flush();
  EXPECT_EQ(file.Contents(), "zquad: line 1: a must not be 0\n  a ? 0\n");

  errors.WriteMessage("zquad: line 2: b is not a coefficient: x");
  const std::string filling(OutputBuffer::kCapacity, 'y');
  out.Append(filling);
  out.Append(filling);
  EXPECT_EQ(file.Contents(),
            "zquad: line 1: a must not be 0\n  a ? 0\nzquad: line 2: b is not a coefficient: x\n" + filling);
  out.Close();
}

// Two descriptors of one file, opened once or twice, are the same file; a
// pipe and another file are not.
TEST(SameFile, TellsWhetherTwoDescriptorsLeadToOneFile) {
  ScratchFile file;
  char path[64];
  ASSERT_GT(::snprintf(path, sizeof path, "/proc/self/fd/%d", file.Fd()), 0);
  const int again = ::open(path, O_WRONLY);
  ASSERT_GE(again, 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const int copy = ::dup(file.Fd());
  EXPECT_TRUE(SameFile(file.Fd(), copy));
  EXPECT_TRUE(SameFile(file.Fd(), again));
  EXPECT_FALSE(SameFile(file.Fd(), fds[1]));
  for (const int fd : {again, copy, fds[0], fds[1]}) ::close(fd);
}

}  // namespace
}  // namespace zquad
