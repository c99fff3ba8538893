#include "console/terminal_session.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminal_screen.h"

namespace zquad {

namespace {

constexpr int kRestoringSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGPIPE};

// What a signal handler needs to give the terminal back; the program's only
// global state.
struct Restore {
  int inputFd = -1;
  bool haveTermios = false;
  termios saved{};
  int outputFd = -1;
  bool resetAttributes = false;
};
Restore g_restore;

void RestoreKeyboardMode() {
  if (g_restore.haveTermios) ::tcsetattr(g_restore.inputFd, TCSANOW, &g_restore.saved);
}

void RestoreTerminal() {
  if (g_restore.resetAttributes) {
    [[maybe_unused]] const ssize_t n = ::write(g_restore.outputFd, kResetAttributes.data(), kResetAttributes.size());
  }
  RestoreKeyboardMode();
}

extern "C" void OnEndingSignal(int signal) {
  RestoreTerminal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// A signal ignored at start-up (as under nohup) stays ignored.
void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int s : kRestoringSignals) sigaddset(&action.sa_mask, s);
  for (const int s : kRestoringSignals) {
    struct sigaction previous {};
    if (::sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
}

// No echo, no line editing, no signals or flow control from keys (Ctrl+C,
// Ctrl+S and Ctrl+Q reach the program), no CR or NL translation; one byte
// at a time. Keys typed ahead are kept.
void EnterRawMode(int fd, const termios& saved) {
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &raw);
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, bool rawInput, int outputFd, bool resetAttributes) {
  g_restore.outputFd = outputFd;
  g_restore.resetAttributes = resetAttributes;
  g_restore.inputFd = inputFd;
  termios saved{};
  const bool raw = rawInput && ::tcgetattr(inputFd, &saved) == 0;
  if (raw) {
    g_restore.saved = saved;
    g_restore.haveTermios = true;
  }
  // The restore is in place before the first change.
  if (raw || resetAttributes) InstallSignalHandlers();
  if (raw) EnterRawMode(inputFd, saved);
}

// The attributes are reset by the screen with its last output; here only the
// keyboard mode is given back.
TerminalSession::~TerminalSession() {
  RestoreKeyboardMode();
  g_restore = Restore{};
}

}  // namespace zquad
