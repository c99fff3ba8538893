#include "console/terminal/fd_byte_source.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "console/key_decoder.h"

namespace zquad {
namespace {

// Decoding over a real pipe, where a sequence may arrive in pieces.
class PipeBytes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(fds_), 0); }
  void TearDown() override {
    ::close(fds_[0]);
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  void Send(std::string_view bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    ::close(fds_[1]);
    // Marks the end as closed, so that TearDown does not close the same descriptor number twice.
    fds_[1] = -1;
  }
  int fds_[2] = {-1, -1};
};

TEST_F(PipeBytes, SequenceSplitAcrossReads) {
  FdByteSource bytes(fds_[0], -1, [](SignalEvents) {});
  KeyDecoder decoder(bytes);
  Send("\x1b[");
  std::thread rest([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Send("D");
    CloseWriter();
  });
  const auto key = decoder.Next();
  // Joined before the fatal assertion: an early return with the thread still joinable would
  // terminate the program.
  rest.join();
  ASSERT_TRUE(key.has_value());
  EXPECT_TRUE(key->extended);
  EXPECT_EQ(key->code, 75);
  EXPECT_EQ(decoder.Next(), std::nullopt);
}

TEST_F(PipeBytes, SequenceCutOffByTheWait) {
  FdByteSource bytes(fds_[0], -1, [](SignalEvents) {});
  KeyDecoder decoder(bytes);
  Send("\x1b[");
  // The writer is still open, so only the timeout can break off the sequence; ESC comes out alone
  // and the '[' is kept for the next call.
  EXPECT_EQ(decoder.Next()->code, 27);  // after the wait without the rest
  EXPECT_TRUE(decoder.KeyReady());
  EXPECT_EQ(decoder.Next()->code, '[');
  EXPECT_FALSE(decoder.KeyReady());
  CloseWriter();
  EXPECT_EQ(decoder.Next(), std::nullopt);
}

// A signal that asks for a redraw wakes the wait at once, and the keys go on.
TEST_F(PipeBytes, SignalsWakeTheWait) {
  int wake[2];
  ASSERT_EQ(::pipe(wake), 0);
  int calls = 0;
  FdByteSource bytes(fds_[0], wake[0], [&](SignalEvents) {
    ++calls;
    char drained;
    // Takes the wake byte out; left in the pipe, it would keep the descriptor readable and could
    // bring further calls.
    [[maybe_unused]] const ssize_t n = ::read(wake[0], &drained, 1);
  });
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(::write(wake[1], "x", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Send("k");
  });
  EXPECT_EQ(bytes.Next(ByteSource::kWaitForever), 'k');
  later.join();
  EXPECT_EQ(calls, 1);
  ::close(wake[0]);
  ::close(wake[1]);
}

TEST_F(PipeBytes, TypedAheadBytesComeFirst) {
  FdByteSource bytes(fds_[0], -1, [](SignalEvents) {});
  bytes.TypedAhead("ab");
  Send("c");
  CloseWriter();
  EXPECT_TRUE(bytes.Ready());
  EXPECT_EQ(bytes.Next(0), 'a');
  EXPECT_EQ(bytes.Next(0), 'b');
  EXPECT_EQ(bytes.Next(0), 'c');
  EXPECT_EQ(bytes.Next(0), ByteSource::kEnded);
  EXPECT_EQ(bytes.End().how, RunEnd::How::kHungUp);  // a terminal's input ends only by a hang-up
}

}  // namespace
}  // namespace zquad
