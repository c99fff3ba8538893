// Chooses the console for what standard input and output are: the console
// itself, the console with a transcript to a file, keys from a file shown on
// the console, or files and pipes alone.
#include <windows.h>

#include <optional>

#include "console/session/open_console.h"
#include "console/session/sessions.h"
#include "console/session/standard_output.h"
#include "console/stream/standard_error.h"
#include "console/stream/stream_keys.h"
#include "console/windows/console_keys.h"
#include "console/windows/console_screen.h"
#include "console/windows/console_state.h"

namespace zquad {

namespace {

constexpr int kStandardInput = 0, kStandardOutput = 1;

// A character device that has a console mode: not a file, a pipe or NUL.
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode) != 0;
}

ConsoleScreen::Options ScreenOn(HANDLE output, bool clearErases) {
  return {output, TakeConsoleOutput(output), clearErases};
}

// Keys from a file or a pipe, shown on the console.
class FileToConsoleSession : public ConsoleSession {
 public:
  explicit FileToConsoleSession(HANDLE output)
      : keys_(kStandardInput), screen_(ScreenOn(output, false)), console_(keys_, screen_, errors_) {}
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    screen_.Finish();
    GiveConsoleBack();
    return screen_.Failure();
  }

 private:
  ConsoleTaken taken_;
  StreamKeys keys_;
  ConsoleScreen screen_;
  StandardError errors_;
  Console console_;
};

// Keys from the console and the dialogue on it (display), and with standard
// output elsewhere a plain transcript or the data lines there too; with
// standard output the console itself, the data lines follow the last screen.
class ConsoleDialogueSession : public ConsoleSession {
 public:
  ConsoleDialogueSession(HANDLE input, HANDLE display, bool redirected, std::optional<DataFormat> data)
      : display_(display),
        redirected_(redirected),
        keys_(input),
        screen_(ScreenOn(display, true)),
        beside_(screen_, redirected, data),
        console_(keys_, beside_.Screen(), errors_, beside_.Results()) {
    TakeConsoleInput(input);
  }
  ~ConsoleDialogueSession() override {
    GiveConsoleBack();
    if (redirected_) CloseHandle(display_);
  }
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    screen_.Finish();
    GiveConsoleBack();
    return beside_.Finish();
  }

 private:
  HANDLE display_;
  bool redirected_;
  ConsoleKeys keys_;
  ConsoleScreen screen_;
  StandardOutputBeside beside_;
  StandardError errors_;
  Console console_;
};

// The console's screen buffer, when standard output is not it.
HANDLE OpenConsoleOutput() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

}  // namespace

std::unique_ptr<ConsoleSession> OpenConsole(const ConsoleOptions& options) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool keysFromConsole = IsConsole(input);
  const bool screenIsConsole = IsConsole(output);
  if (keysFromConsole && screenIsConsole) {
    return std::make_unique<ConsoleDialogueSession>(input, output, false, options.data);
  }
  if (keysFromConsole) {
    const HANDLE display = OpenConsoleOutput();
    if (IsConsole(display)) return std::make_unique<ConsoleDialogueSession>(input, display, true, options.data);
    if (display != INVALID_HANDLE_VALUE) CloseHandle(display);
  }
  if (options.data) return OpenDataSession(*options.data);
  if (screenIsConsole) return std::make_unique<FileToConsoleSession>(output);
  return OpenStreamSession();
}

}  // namespace zquad
