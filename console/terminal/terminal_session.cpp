#include "console/terminal/terminal_session.h"

#include <termios.h>

#include "console/terminal/signals.h"

namespace zquad {

namespace {

// No echo, no line editing, no signals or flow control from keys (Ctrl+C,
// Ctrl+Z, Ctrl+S and Ctrl+Q reach the program), no CR or NL translation; one
// byte at a time. Output processing stays, and keys typed ahead are kept.
termios RawMode(const termios& saved) {
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

TerminalSession::TerminalSession(int keyboardFd, bool rawKeyboard, int screenFd, bool resetAttributes) {
  TerminalRestore restore;
  restore.screenFd = screenFd;
  restore.resetAttributes = resetAttributes;
  restore.keyboardFd = keyboardFd;
  raw_ = rawKeyboard && ::tcgetattr(keyboardFd, &restore.saved) == 0;
  if (raw_) {
    restore.haveKeyboard = true;
    restore.raw = RawMode(restore.saved);
  }
  InstallTerminalSignals(restore);
  if (raw_) ::tcsetattr(keyboardFd, TCSANOW, &restore.raw);
}

// The screen has had its last output (attributes reset, line ended); the
// keyboard mode is given back after it.
TerminalSession::~TerminalSession() {
  RestoreTerminal();
  RemoveTerminalSignals();
}

}  // namespace zquad
