#include "console/stream/standard_error.h"

#include <gtest/gtest.h>

#include <string>

#include "pipe_reader.h"

namespace zquad {
namespace {

std::string Line(int number, std::size_t length) {
  std::string line = "zquad: line " + std::to_string(number) + ": ";
  line.resize(length, 'x');
  return line;
}

// Written at once, each message is in the pipe as soon as it is written.
TEST(StandardError, MessagesNotHeldGoOutOneByOne) {
  testing::PipeReader pipe;
  StandardError errors(pipe.WriteEnd(), false);
  errors.WriteMessage("zquad: line 1: a must not be 0");
  EXPECT_EQ(pipe.Written(), "zquad: line 1: a must not be 0\n");
  errors.WriteMessage("zquad: line 7: b is not a coefficient: x");
  EXPECT_EQ(pipe.Written(), "zquad: line 7: b is not a coefficient: x\n");
}

// Held messages wait for a flush, for a message that would not fit beside
// them, or for the end; each write holds whole lines only.
TEST(StandardError, HeldMessagesGoOutWholeAndInOrder) {
  testing::PipeReader pipe;
  std::string expected;
  {
    StandardError errors(pipe.WriteEnd(), true);
    errors.WriteMessage(Line(1, 40));
    errors.WriteMessage(Line(2, 40));
    EXPECT_EQ(pipe.Written(), "");
    errors.Flush();
    EXPECT_EQ(pipe.Written(), Line(1, 40) + "\n" + Line(2, 40) + "\n");

    // 40 lines of 100 bytes with their line ends fit; the 41st would not.
    for (int k = 0; k < 40; ++k) {
      errors.WriteMessage(Line(k, 99));
      expected += Line(k, 99) + "\n";
    }
    EXPECT_EQ(pipe.Written(), "");
    errors.WriteMessage(Line(40, 99));
    EXPECT_EQ(pipe.Written(), expected);

    // A message longer than all that is held goes out at once, after them.
    const std::string longer = Line(41, StandardError::kMostHeld + 10);
    errors.WriteMessage(longer);
    EXPECT_EQ(pipe.Written(), Line(40, 99) + "\n" + longer + "\n");
    errors.WriteMessage(Line(42, 20));
  }
  EXPECT_EQ(pipe.Written(), Line(42, 20) + "\n");
}

}  // namespace
}  // namespace zquad
