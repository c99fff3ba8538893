#include "console/terminal/terminal_modes.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

// What is waiting at the moment raw mode is taken went through the line
// discipline of the mode before: with ICRNL there, an Enter is a line feed.
std::string TakeWaiting(int fd, const termios& before) {
  int waiting = 0;
  if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0) return "";
  std::string bytes(static_cast<std::size_t>(waiting), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  if ((before.c_iflag & ICRNL) != 0) std::replace(bytes.begin(), bytes.end(), '\n', '\r');
  return bytes;
}

void Keep(std::string_view bytes, TerminalRestore::Sequence& into) {
  std::copy(bytes.begin(), bytes.end(), into.bytes);
  into.size = bytes.size();
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that takes no output sends no paste either
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

TerminalModes::TerminalModes(int keyboardFd, int screenFd, const Changes& changes) {
  const PasteMode& paste = changes.paste;
  TerminalRestore restore;
  restore.screenFd = screenFd;
  restore.resetAttributes = changes.resetAttributes;
  restore.keyboardFd = keyboardFd;
  raw_ = changes.rawKeyboard && ::tcgetattr(keyboardFd, &restore.saved) == 0;
  if (raw_) {
    restore.haveKeyboard = true;
    restore.raw = RawMode(restore.saved);
    const bool fits =
        paste.on.size() <= sizeof restore.pasteOn.bytes && paste.off.size() <= sizeof restore.pasteOff.bytes;
    if (fits && !paste.on.empty() && !paste.off.empty()) {
      Keep(paste.on, restore.pasteOn);
      Keep(paste.off, restore.pasteOff);
    }
  }
  InstallTerminalSignals(restore);
  if (raw_ && ::tcsetattr(keyboardFd, TCSANOW, &restore.raw) == 0) {
    typedBeforeRaw_ = TakeWaiting(keyboardFd, restore.saved);
    WriteAll(screenFd, {restore.pasteOn.bytes, restore.pasteOn.size});
  }
}

// The screen has had its last output (attributes reset, line ended); the
// keyboard mode is given back after it.
TerminalModes::~TerminalModes() {
  RestoreTerminal();
  RemoveTerminalSignals();
}

}  // namespace zquad
