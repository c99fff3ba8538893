#pragma once

#include <string>

namespace zquad {

// Owns every change zquad makes to the terminal: raw keyboard mode on the
// keyboard's terminal, and attributes on the screen's. The restore is in place
// before the first change; the change is undone when the session ends and on
// every signal (see signals.h).
class TerminalSession {
 public:
  TerminalSession(int keyboardFd, bool rawKeyboard, int screenFd, bool resetAttributes);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool Raw() const { return raw_; }
  // The keys typed before raw mode was taken, as they were typed: the
  // terminal had already turned Enter into a line feed.
  const std::string& TypedBeforeRaw() const { return typedBeforeRaw_; }

 private:
  bool raw_ = false;
  std::string typedBeforeRaw_;
};

}  // namespace zquad
