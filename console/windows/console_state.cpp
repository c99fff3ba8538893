#include "console/windows/console_state.h"

#include <atomic>

#include "console/io/windows/reader_gone.h"

namespace zquad {

namespace {

// The control handler runs on a thread of its own, so what it puts back is
// kept for the whole process.
struct Found {
  std::atomic<HANDLE> input{nullptr};
  HANDLE output = nullptr;
  DWORD outputMode = 0;
  WORD attribute = 0;
  DWORD inputMode = 0;
  std::atomic<bool> givenBack{false};
};
Found found;

// With keys typed at the console Ctrl+C reaches no handler (its key is read
// as the key 3). With keys from a file or a pipe it ends the program as
// SIGINT does elsewhere, with the status a shell shows for that; every other
// event ends the process as it would have. The console is given back first.
BOOL WINAPI OnControlEvent(DWORD event) {
  constexpr UINT kEndedByInterrupt = 128 + 2;
  if (event == CTRL_C_EVENT && found.input) return TRUE;
  GiveConsoleBack();
  if (event == CTRL_C_EVENT) ExitProcess(kEndedByInterrupt);
  return FALSE;
}

// Also when a write finds the reader of standard output gone, which ends the
// process at once.
void WatchControlEvents() {
  static const bool watching = SetConsoleCtrlHandler(OnControlEvent, TRUE) != 0;
  (void)watching;
  BeforeEndingForGoneReader(GiveConsoleBack);
}

}  // namespace

// The console's own wrap and scroll, without terminal sequences: a glyph in
// the last column moves the cursor to the next row at once, as the screen
// keeps count of it.
ScreenAtStart TakeConsoleOutput(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  found.output = output;
  found.attribute = info.wAttributes;
  GetConsoleMode(output, &found.outputMode);
  SetConsoleMode(output, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
  // Ctrl+C is heard, though the process that started this one ignored it;
  // TakeConsoleInput makes it a key.
  SetConsoleCtrlHandler(nullptr, FALSE);
  WatchControlEvents();
  return {info.wAttributes, info.srWindow};
}

// Keys one by one, without echo, cursor keys as key events rather than
// sequences, and Ctrl+C as a key: no processed input and no Ctrl+C signal.
void TakeConsoleInput(HANDLE input) {
  GetConsoleMode(input, &found.inputMode);
  found.input = input;
  constexpr DWORD kCooked =
      ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
  SetConsoleMode(input, found.inputMode & ~kCooked);
  SetConsoleCtrlHandler(nullptr, TRUE);
  WatchControlEvents();
}

void GiveConsoleBack() {
  if (found.givenBack.exchange(true)) return;
  if (found.input) SetConsoleMode(found.input, found.inputMode);
  if (found.output) {
    SetConsoleTextAttribute(found.output, found.attribute);
    SetConsoleMode(found.output, found.outputMode);
  }
}

}  // namespace zquad
