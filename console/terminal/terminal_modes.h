#pragma once

#include <string>
#include <string_view>

namespace zquad {

// Owns every change zquad makes to the terminal: raw keyboard mode on the
// keyboard's terminal, and attributes and bracketed paste on the screen's.
// The restore is in place before the first change; the change is undone when
// this goes and on every signal (see signals.h).
class TerminalModes {
 public:
  // Bracketed paste: on once raw mode is taken, off wherever the terminal is
  // given back; empty where the terminal has none.
  struct PasteMode {
    std::string_view on, off;
  };
  // What is changed.
  struct Changes {
    bool rawKeyboard = false;
    bool resetAttributes = false;  // the screen's attributes are reset when it is given back
    PasteMode paste;
  };
  TerminalModes(int keyboardFd, int screenFd, const Changes& changes);
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  bool Raw() const { return raw_; }
  // The keys typed before raw mode was taken, as they were typed: the
  // terminal had already turned Enter into a line feed.
  const std::string& TypedBeforeRaw() const { return typedBeforeRaw_; }

 private:
  bool raw_ = false;
  std::string typedBeforeRaw_;
};

}  // namespace zquad
