#include "console/io/posix/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include "console/io/whole_lines_at_end.h"

namespace zquad {

namespace {

constexpr int kAfterWholeLines[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGXFSZ};

extern "C" void EndAfterWholeLines(int signal) {
  if (!WriteWholeLinesBeforeEnding(signal)) return;
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered as the handler returns
}

}  // namespace

bool EndsAfterWholeLines(int signal) {
  for (const int s : kAfterWholeLines) {
    if (s == signal) return true;
  }
  return false;
}

// A signal ignored stays ignored, and a handler already there (the
// terminal's) writes the whole lines itself. On a terminal a person reads
// the screen as it is drawn: nothing there is read as a record.
bool CatchEndingSignalsFor(int fd) {
  if (::isatty(fd)) return false;
  struct sigaction action {};
  action.sa_handler = EndAfterWholeLines;
  sigemptyset(&action.sa_mask);
  for (const int s : kAfterWholeLines) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  for (const int s : kAfterWholeLines) {
    struct sigaction previous {};
    if (::sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL) ::sigaction(s, &action, nullptr);
  }
  return true;
}

}  // namespace zquad
