// Chooses the console for what standard input and output are: the terminal
// itself, the terminal with a transcript to a file, keys from a file shown on
// a terminal, or files and pipes alone.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/session/open_console.h"
#include "console/session/sessions.h"
#include "console/session/standard_output.h"
#include "console/stream/standard_error.h"
#include "console/stream/stream_keys.h"
#include "console/terminal/background_query.h"
#include "console/terminal/fd_byte_source.h"
#include "console/terminal/terminal_keys.h"
#include "console/terminal/terminal_screen.h"
#include "console/terminal/terminal_session.h"

namespace zquad {

namespace {

constexpr int kStandardInput = 0, kStandardOutput = 1;

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool TakesUtf8() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

int WidthOf(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

bool DumbTerminal() { return Environment("TERM") == "dumb"; }

bool UsesColour() { return Environment("NO_COLOR").empty() && !DumbTerminal(); }

// Without an answer to OSC 11, COLORFGBG decides; otherwise the background
// counts as dark.
Palette ChoosePalette(std::optional<bool> answeredLight) {
  if (!UsesColour()) return Palette::kNone;
  std::optional<bool> light = answeredLight;
  if (!light) light = LightFromColorFgBg(Environment("COLORFGBG"));
  return light.value_or(false) ? Palette::kLight : Palette::kDark;
}

TerminalScreen::Options ScreenOptions(int fd, bool clearErases, Palette palette) {
  TerminalScreen::Options options;
  options.fd = fd;
  options.clearErases = clearErases;
  options.utf8 = TakesUtf8();
  options.palette = palette;
  options.escapes = !DumbTerminal();
  options.width = WidthOf(fd);
  return options;
}

// Keys from a file or a pipe, shown on a terminal.
class FileToTerminalSession : public ConsoleSession {
 public:
  FileToTerminalSession()
      : palette_(ChoosePalette(std::nullopt)),
        session_(kStandardInput, false, kStandardOutput, palette_ != Palette::kNone),
        keys_(kStandardInput),
        screen_(ScreenOptions(kStandardOutput, false, palette_)),
        console_(keys_, screen_, errors_) {}
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    screen_.Finish();
    return screen_.Failure();
  }

 private:
  Palette palette_;
  TerminalSession session_;
  StreamKeys keys_;
  TerminalScreen screen_;
  StandardError errors_;
  Console console_;
};

// Keys from the terminal, the dialogue on it (displayFd), and with standard
// output elsewhere a plain transcript or the data lines there too; with
// standard output the terminal itself, the data lines follow the last screen.
class TerminalConsoleSession : public ConsoleSession {
 public:
  TerminalConsoleSession(int displayFd, std::optional<DataFormat> data)
      : displayFd_(displayFd),
        session_(kStandardInput, true, displayFd, UsesColour()),
        bytes_(kStandardInput, SignalWakeDescriptor(), [this](SignalEvents events) { OnSignals(events); }),
        keys_(bytes_),
        palette_(ChoosePalette(AskedBackground())),
        screen_(ScreenOptions(displayFd, true, palette_)),
        beside_(screen_, displayFd != kStandardOutput, data),
        console_(keys_, beside_.Screen(), errors_, beside_.Results()) {}
  ~TerminalConsoleSession() override {
    if (displayFd_ != kStandardOutput) ::close(displayFd_);
  }
  Console& Dialogue() override { return console_; }
  std::optional<int> Finish() override {
    screen_.Finish();
    return beside_.Finish();
  }

 private:
  // Bytes typed while the terminal answers are kept for the dialogue.
  std::optional<bool> AskedBackground() {
    if (!session_.Raw() || !UsesColour()) return std::nullopt;
    const TerminalAnswers answers = AskBackground(kStandardInput, displayFd_);
    bytes_.TypedAhead(answers.typed);
    return answers.lightBackground;
  }
  void OnSignals(SignalEvents events) {
    if (events.resized) screen_.Resized(WidthOf(displayFd_));
    if (events.continued) screen_.Continued();
  }

  int displayFd_;
  TerminalSession session_;
  FdByteSource bytes_;
  TerminalKeys keys_;
  Palette palette_;
  TerminalScreen screen_;
  StandardOutputBeside beside_;
  StandardError errors_;
  Console console_;
};

}  // namespace

std::unique_ptr<ConsoleSession> OpenConsole(const ConsoleOptions& options) {
  const bool keysFromTerminal = ::isatty(kStandardInput) != 0;
  const bool screenIsTerminal = ::isatty(kStandardOutput) != 0;
  if (keysFromTerminal && screenIsTerminal) {
    return std::make_unique<TerminalConsoleSession>(kStandardOutput, options.data);
  }
  if (keysFromTerminal) {
    // The dialogue goes to the controlling terminal, the transcript or the
    // data lines to standard output.
    const int display = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (display >= 0) return std::make_unique<TerminalConsoleSession>(display, options.data);
  }
  if (options.data) return OpenDataSession(*options.data);
  if (screenIsTerminal) return std::make_unique<FileToTerminalSession>();
  return OpenStreamSession();
}

}  // namespace zquad
