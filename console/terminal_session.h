#pragma once

namespace zquad {

// Owns every change zquad makes to the terminal: raw keyboard mode on the
// input terminal, and attributes on the output terminal. They are undone when
// the session ends and on SIGTERM, SIGHUP, SIGQUIT, SIGINT and SIGPIPE, which
// then end the program as the signal itself would (status 128 + its number).
class TerminalSession {
 public:
  TerminalSession(int inputFd, bool rawInput, int outputFd, bool resetAttributes);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
};

}  // namespace zquad
