#include "console/io/output_buffer.h"

#include "console/io/descriptors.h"
#include "console/io/whole_lines_at_end.h"
#include "console/stream/standard_error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
  std::size_t Size() const {
    struct stat status {};
    ::fstat(fd_, &status);
    return static_cast<std::size_t>(status.st_size);
  }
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

// Lines of every length up to a few hundred bytes, numbered, so that a
// write cut anywhere else shows.
std::string NumberedLine(int i) { return std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), '.'); }

// A full buffer goes out up to its last line end, and the line begun stays
// for the next write, whether texts are appended, lines or written in place.
TEST(OutputBuffer, AFullBufferIsWrittenUpToItsLastLineEnd) {
  for (const char* how : {"append", "line", "in place"}) {
    ScratchFile file;
    OutputBuffer out(::dup(file.Fd()));
    std::string expected;
    std::size_t writes = 0, before = 0;
    for (int i = 0; writes < 5; ++i) {
      const std::string line = NumberedLine(i);
      if (how == std::string_view("append")) {
        out.Append(line.substr(0, 7));
        out.Append(line.substr(std::min<std::size_t>(7, line.size())) + "\n");
      } else if (how == std::string_view("line")) {
        out.AppendLine(line);
      } else {
        char* const room = out.Reserve(line.size() + 1);
        std::memcpy(room, line.data(), line.size());
        room[line.size()] = '\n';
        out.Commit(room + line.size() + 1);
      }
      expected += line + "\n";
      if (file.Size() == before) continue;
      const std::string written = file.Contents();
      ++writes;
      ASSERT_EQ(written.back(), '\n') << how;
      ASSERT_EQ(written, expected.substr(0, written.size())) << how;
      // Each write but for the line begun, at most 306 bytes.
      ASSERT_GT(written.size() - before + 307, OutputBuffer::kCapacity) << how;
      before = written.size();
    }
    out.Close();
    EXPECT_EQ(file.Contents(), expected) << how;
  }
}

// A line longer than the buffer is the one text that goes out in pieces,
// each a full buffer, after the whole lines before it.
TEST(OutputBuffer, OnlyALineLongerThanTheBufferIsWrittenInPieces) {
  ScratchFile file;
  OutputBuffer out(::dup(file.Fd()));
  out.AppendLine("short");
  out.Append(std::string(OutputBuffer::kCapacity + 10, 'x'));
  EXPECT_EQ(file.Contents(), "short\n" + std::string(OutputBuffer::kCapacity, 'x'));
  out.AppendLine("end");
  out.Close();
  EXPECT_EQ(file.Contents(), "short\n" + std::string(OutputBuffer::kCapacity + 10, 'x') + "end\n");
}

// What a signal handler writes: the held messages, then the whole lines, not
// the line begun.
TEST(OutputBuffer, AtASignalTheHeldMessagesAndWholeLinesAreWritten) {
  ScratchFile file;
  StandardError errors(file.Fd(), true);
  OutputBuffer out(::dup(file.Fd()), &errors);
  out.Append("  a ? 0\n  a ? 1\n  b");
  errors.WriteMessage("zquad: line 1: a must not be 0");
  out.WriteWholeLinesNow();
  EXPECT_EQ(file.Contents(), "zquad: line 1: a must not be 0\n  a ? 0\n  a ? 1\n");
}

// After a failure nothing more is written at a signal.
TEST(OutputBuffer, AtASignalNothingFollowsAFailure) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  ScratchFile file;
  StandardError errors(file.Fd(), true);
  OutputBuffer out(full, &errors);
  out.AppendLine("lost");
  out.Flush();
  ASSERT_EQ(out.Failure(), ENOSPC);
  errors.WriteMessage("zquad: line 2: a must not be 0");
  out.AppendLine("dropped");
  out.WriteWholeLinesNow();
  EXPECT_EQ(file.Contents(), "zquad: line 2: a must not be 0\n");
}

std::atomic<int> g_raised{0};
extern "C" void CountRaised(int signal) { g_raised = signal; }

// A signal while held output moves waits for it: the handler is told to
// return, and the signal is raised again once the move is done. A second
// one in that time is told to end at once, writing nothing more.
TEST(WholeLinesAtEnd, ASignalWhileOutputMovesWaitsForIt) {
  ScratchFile file;
  OutputBuffer out(::dup(file.Fd()));
  KeepWholeLinesAtEnd(out);
  out.Append("whole\nbegun");
  struct sigaction counting {};
  struct sigaction previous {};
  counting.sa_handler = CountRaised;
  sigemptyset(&counting.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR1, &counting, &previous), 0);
  g_raised = 0;
  {
    const MovingHeldOutput outer;
    {
      const MovingHeldOutput inner;
      EXPECT_FALSE(WriteWholeLinesBeforeEnding(SIGUSR1));
      EXPECT_TRUE(WriteWholeLinesBeforeEnding(SIGUSR2));
      EXPECT_EQ(file.Contents(), "");
    }
    EXPECT_EQ(g_raised, 0);  // still moving
  }
  EXPECT_EQ(g_raised, SIGUSR1);
  EXPECT_TRUE(WriteWholeLinesBeforeEnding(SIGUSR1));
  EXPECT_EQ(file.Contents(), "whole\n");
  ForgetWholeLinesAtEnd(out);
  ::sigaction(SIGUSR1, &previous, nullptr);
}

// At a file-size limit the line cut short is taken back; SIGXFSZ, caught,
// waits for that and then ends the program by itself.
TEST(OutputBuffer, AWriteCutShortAtTheFileSizeLimitLeavesWholeLines) {
  ScratchFile file;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{100000, 100000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::dup2(file.Fd(), kStandardOutput);  // a file: its buffer is the one kept for the end
    OutputBuffer out(kStandardOutput);
    for (int i = 0; !out.Failure(); ++i) out.AppendLine(NumberedLine(i));
    ::_exit(3);  // the write failed without the signal
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  const std::string written = file.Contents();
  ASSERT_GT(written.size(), 99000u);
  EXPECT_EQ(written.back(), '\n');
  std::string expected;
  for (int i = 0; expected.size() < written.size(); ++i) expected += NumberedLine(i) + "\n";
  EXPECT_EQ(written, expected.substr(0, written.size()));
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
