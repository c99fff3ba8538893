#include "console/terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "console/io/posix/ending_signals.h"
#include "console/io/whole_lines_at_end.h"
#include "console/terminal/escapes.h"

namespace zquad {

namespace {

constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kHandledCount = std::size(kEndingSignals) + std::size(kJobSignals);

// The program's only global state: a signal handler can reach nothing else.
TerminalRestore g_restore;
int g_wakePipe[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
struct Previous {
  int signal = 0;
  struct sigaction action {};
};
Previous g_previous[kHandledCount];
int g_previousCount = 0;

void WriteQuietly(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n > 0) {
      bytes += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

void Wake() {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_wakePipe[1], &byte, 1);  // a full pipe has woken already
  errno = saved;
}

void WriteSequence(const TerminalRestore::Sequence& sequence) {
  if (sequence.size > 0) WriteQuietly(g_restore.screenFd, sequence.bytes, sequence.size);
}

void TakeRawMode() {
  if (!g_restore.haveKeyboard) return;
  ::tcsetattr(g_restore.keyboardFd, TCSANOW, &g_restore.raw);
  WriteSequence(g_restore.pasteOn);
}

// A signal that came while held output moved is raised again once it is
// done; until then the terminal stays as it is.
extern "C" void OnEndingSignal(int signal) {
  if (EndsAfterWholeLines(signal) && !WriteWholeLinesBeforeEnding(signal)) return;
  RestoreTerminal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered as the handler returns
}

extern "C" void OnStop(int) {
  const int saved = errno;
  RestoreTerminal();
  struct sigaction ours {};
  ::sigaction(SIGTSTP, nullptr, &ours);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  ::sigaction(SIGTSTP, &ours, nullptr);
  // In an orphaned process group the kernel discards the stop and raise
  // returns at once: the terminal must not stay in line mode then.
  TakeRawMode();
  g_continued = 1;
  Wake();
  errno = saved;
}

extern "C" void OnContinue(int) {
  const int saved = errno;
  TakeRawMode();
  g_continued = 1;
  Wake();
  errno = saved;
}

extern "C" void OnResize(int) {
  g_resized = 1;
  Wake();
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction previous {};
  if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  g_previous[g_previousCount++] = {signal, previous};
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // One handler at a time: none of them runs inside another.
  for (const int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  for (const int s : kJobSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

bool OpenWakePipe() {
  if (g_wakePipe[0] >= 0) return true;
  if (::pipe(g_wakePipe) != 0) return false;
  for (const int fd : g_wakePipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

}  // namespace

void RestoreTerminal() {
  WriteSequence(g_restore.pasteOff);
  if (g_restore.resetAttributes) {
    WriteQuietly(g_restore.screenFd, escapes::kResetAttributes.data(), escapes::kResetAttributes.size());
  }
  if (g_restore.haveKeyboard) ::tcsetattr(g_restore.keyboardFd, TCSANOW, &g_restore.saved);
}

void InstallTerminalSignals(const TerminalRestore& restore) {
  g_restore = restore;
  OpenWakePipe();
  g_previousCount = 0;
  for (const int s : kEndingSignals) Install(s, OnEndingSignal);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
}

void RemoveTerminalSignals() {
  for (int i = 0; i < g_previousCount; ++i) ::sigaction(g_previous[i].signal, &g_previous[i].action, nullptr);
  g_previousCount = 0;
  g_restore = TerminalRestore{};
}

int SignalWakeDescriptor() { return g_wakePipe[0]; }

SignalEvents TakeSignalEvents() {
  char drain[64];
  while (::read(g_wakePipe[0], drain, sizeof drain) > 0) {
  }
  SignalEvents events;
  events.resized = g_resized != 0;
  events.continued = g_continued != 0;
  g_resized = 0;
  g_continued = 0;
  return events;
}

}  // namespace zquad
