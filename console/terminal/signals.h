#pragma once

#include <termios.h>

#include <cstddef>

namespace zquad {

// What the signal handlers need to give the terminal back and to take it
// again. It is copied once before the handlers are installed and never
// rewritten while they are.
struct TerminalRestore {
  int keyboardFd = -1;
  bool haveKeyboard = false;
  termios saved{};  // as found at start
  termios raw{};    // as zquad uses it
  int screenFd = -1;
  bool resetAttributes = false;
  // Bracketed paste, on while zquad reads keys; empty where not used.
  struct Sequence {
    char bytes[24] = {};
    std::size_t size = 0;
  };
  Sequence pasteOn, pasteOff;
};

// Every signal whose default action ends the process gives the terminal back
// and then ends the process by that signal (status 128 + its number); SIGTSTP
// gives it back and stops; SIGCONT takes raw mode (and bracketed paste) again
// and asks for a redraw,
// as SIGWINCH does. A signal ignored at start (as under nohup) stays ignored.
void InstallTerminalSignals(const TerminalRestore& restore);
// The dispositions found at start again.
void RemoveTerminalSignals();
// What the handlers also do: bracketed paste off, the attributes reset, the
// keyboard mode as found.
void RestoreTerminal();

// Readable when a signal asks the main path to redraw; the main path waits on
// it beside the keyboard.
int SignalWakeDescriptor();
struct SignalEvents {
  bool resized = false;
  bool continued = false;
};
SignalEvents TakeSignalEvents();

}  // namespace zquad
