#pragma once

#include <windows.h>

namespace zquad {

// What the dialogue needs to know of the console's screen buffer as it found it.
struct ScreenAtStart {
  WORD attribute = 0;
  SMALL_RECT window{};
};

// Taking a console's output or input keeps its modes and attribute as found
// and sets the modes the dialogue needs; GiveConsoleBack puts them back. A
// control handler does that too when the console closes, the user logs off,
// the system shuts down or the break key ends the process, so the console is
// given back however the program ends.
ScreenAtStart TakeConsoleOutput(HANDLE output);
void TakeConsoleInput(HANDLE input);
// Any number of times, from any thread: only the first call acts.
void GiveConsoleBack();

}  // namespace zquad
