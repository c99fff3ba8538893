#include "console/stream/result_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "pipe_reader.h"

namespace zquad {
namespace {

using testing::PipeReader;

// The equation z² − 3z + 2 = 0: delta is 9 − 8 = 1, so the roots are (3 ∓ 1) / 2, that is 1 and 2.
EquationResult TwoRoots() {
  EquationResult r;
  r.a = "1";
  r.b = "-3";
  r.c = "2";
  r.delta = "1";
  r.solutions = 2;
  r.z1 = "1";
  r.z2 = "2";
  return r;
}

TEST(ResultStream, TheHeaderComesEvenWithoutAnEquation) {
  PipeReader pipe;
  { ResultStream results(::dup(pipe.WriteEnd()), DataOptions{DataFormat::kTsv}, ResultStream::When::kAsSolved); }
  EXPECT_EQ(pipe.Written(), "a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n");
}

TEST(ResultStream, LinesAsSolvedReachTheReaderOnFlush) {
  PipeReader pipe;
  ResultStream results(::dup(pipe.WriteEnd()), DataOptions{DataFormat::kJson}, ResultStream::When::kAsSolved);
  results.WriteResult(TwoRoots());
  EXPECT_EQ(pipe.Written(), "");
  results.Flush();
  const std::string line = R"({"a":"1","b":"-3","c":"2","delta":"1","solutions":2,"z1":"1","z2":"2","line":null})"
                           "\n";
  EXPECT_EQ(pipe.Written(), line);
  results.WriteResult(TwoRoots());
  results.Finish();
  EXPECT_EQ(pipe.Written(), line);
  EXPECT_EQ(results.Failure(), std::nullopt);
}

// Before a message the lines go out only where messages share their file.
TEST(ResultStream, LinesGoOutBeforeAMessageOnlyWhereItSharesTheirFile) {
  for (const bool shared : {true, false}) {
    PipeReader pipe;
    ResultStream results(::dup(pipe.WriteEnd()), DataOptions{DataFormat::kTsv}, ResultStream::When::kAsSolved, shared);
    results.WriteResult(TwoRoots());
    results.BeforeMessage();
    const std::string lines = "a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n1\t-3\t2\t1\t2\t1\t2\t\n";
    EXPECT_EQ(pipe.Written(), shared ? lines : "") << shared;
    results.Flush();
    EXPECT_EQ(pipe.Written(), shared ? "" : lines) << shared;
  }
}

// On the terminal that shows the dialogue, the table follows the last screen.
TEST(ResultStream, HeldLinesWaitForFinish) {
  PipeReader pipe;
  ResultStream results(::dup(pipe.WriteEnd()), DataOptions{DataFormat::kTsv}, ResultStream::When::kAtFinish);
  results.WriteResult(TwoRoots());
  results.Flush();
  EXPECT_EQ(pipe.Written(), "");
  results.WriteResult(TwoRoots());
  results.Finish();
  EXPECT_EQ(pipe.Written(),
            "a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n1\t-3\t2\t1\t2\t1\t2\t\n1\t-3\t2\t1\t2\t1\t2\t\n");
}

TEST(ResultStream, NoHeaderWhereNoneIsAsked) {
  PipeReader pipe;
  DataOptions options{DataFormat::kTsv};
  options.header = false;
  {
    ResultStream results(::dup(pipe.WriteEnd()), options, ResultStream::When::kAsSolved);
    results.WriteResult(TwoRoots());
  }
  EXPECT_EQ(pipe.Written(), "1\t-3\t2\t1\t2\t1\t2\t\n");
}

TEST(ResultStream, AFailedWriteIsKept) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ResultStream results(full, DataOptions{DataFormat::kTsv}, ResultStream::When::kAsSolved);
  EXPECT_EQ(results.Failure(), std::nullopt);
  results.Flush();
  EXPECT_EQ(results.Failure(), ENOSPC);
  results.WriteResult(TwoRoots());
  results.Finish();
  EXPECT_EQ(results.Failure(), ENOSPC);
}

}  // namespace
}  // namespace zquad
