// Raw mode taken on a pseudo-terminal of the test's own.
#include "console/terminal/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace zquad {
namespace {

class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
  }
  void TearDown() override {
    ::close(slave_);
    ::close(master_);
  }
  // Keys as a keyboard sends them: Enter is CR.
  void Type(std::string_view keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    ::tcdrain(master_);
    ::usleep(50000);  // the line discipline has taken them
  }
  // What zquad wrote to the terminal so far.
  std::string Shown() {
    std::string shown;
    pollfd ready{master_, POLLIN, 0};
    char chunk[256];
    while (::poll(&ready, 1, 50) > 0) {
      const ssize_t n = ::read(master_, chunk, sizeof chunk);
      if (n <= 0) break;
      shown.append(chunk, static_cast<std::size_t>(n));
    }
    return shown;
  }
  int master_ = -1, slave_ = -1;
};

// Typed while the terminal was still in line mode, where ICRNL made a line
// feed of each Enter: taken at once, with Enter as it was typed.
TEST_F(PseudoTerminal, KeysTypedBeforeRawModeAreTakenAsTyped) {
  termios mode{};
  ASSERT_EQ(::tcgetattr(slave_, &mode), 0);
  ASSERT_NE(mode.c_iflag & ICRNL, 0u);
  Type("1\r-3\r2\r4");
  {
    const TerminalModes modes(slave_, -1, {.rawKeyboard = true, .resetAttributes = false, .paste = {}});
    ASSERT_TRUE(modes.Raw());
    EXPECT_EQ(modes.TypedBeforeRaw(), "1\r-3\r2\r4");
    Type("\r");  // in raw mode CR stays CR, and is left to the keys
    char byte = 0;
    EXPECT_EQ(::read(slave_, &byte, 1), 1);
    EXPECT_EQ(byte, '\r');
  }
  termios after{};
  ASSERT_EQ(::tcgetattr(slave_, &after), 0);
  EXPECT_NE(after.c_lflag & ICANON, 0u);  // given back
}

TEST_F(PseudoTerminal, NothingTypedNothingTaken) {
  const TerminalModes modes(slave_, -1, {.rawKeyboard = true, .resetAttributes = false, .paste = {}});
  EXPECT_EQ(modes.TypedBeforeRaw(), "");
}

// Bracketed paste is on exactly while the keyboard is raw; without keys to
// read (the dialogue shown only), the terminal is never told.
TEST_F(PseudoTerminal, BracketedPasteOnWhileKeysAreRead) {
  const TerminalModes::PasteMode paste{"\x1b[?2004h", "\x1b[?2004l"};
  {
    const TerminalModes modes(slave_, slave_, {.rawKeyboard = true, .resetAttributes = false, .paste = paste});
    EXPECT_EQ(Shown(), "\x1b[?2004h");
  }
  EXPECT_EQ(Shown(), "\x1b[?2004l");
  { const TerminalModes modes(slave_, slave_, {.rawKeyboard = false, .resetAttributes = false, .paste = paste}); }
  EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace zquad
