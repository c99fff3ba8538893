#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/dialogue.h"
#include "console/stream_keys.h"
#include "console/stream_screen.h"
#include "console/terminal_keys.h"
#include "console/terminal_screen.h"
#include "console/terminal_session.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zquad [--help | --version]\n"
    "\n"
    "Solves a*z^2 + b*z + c = 0 for complex coefficients a, b and c, and shows\n"
    "the discriminant and the one (double) or two roots.\n"
    "\n"
    "Coefficients are typed as 4.5, 1,5 (decimal comma), -3, 2i, -i, i, 3-2i or\n"
    "+3+4i: at most one decimal point per coefficient, no spaces or exponents.\n"
    "a must not be 0; an entry that cannot be read is asked for again.\n"
    "\n"
    "Keys while typing: Backspace, Left, Right, Home, End; ESC clears the entry.\n"
    "After the result: ESC ends, any other key starts a new equation.\n"
    "\n"
    "Through a pipe every line is one coefficient, three lines an equation, and\n"
    "an empty line (any key) between equations:\n"
    "  printf '1\\n-3\\n2\\n' | zquad\n"
    "The input may end after a complete equation; ending within one gives\n"
    "status 1.\n";

void Print(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

int AnswerArguments(int argc, char** argv) {
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    Print(stdout, kUsage);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    Print(stdout, "zquad " ZQUAD_VERSION "\n");
    return 0;
  }
  const std::string_view unknown = argument == "--help" || argument == "--version" ? argv[2] : argument;
  std::fprintf(stderr, "zquad: unknown argument: %.*s\nTry 'zquad --help'.\n",
               static_cast<int>(unknown.size()), unknown.data());
  return 2;
}

bool TerminalTakesUtf8() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return AnswerArguments(argc, argv);

  const bool keysFromTerminal = ::isatty(STDIN_FILENO) != 0;
  const bool screenIsTerminal = ::isatty(STDOUT_FILENO) != 0;
  zquad::TerminalSession session(STDIN_FILENO, keysFromTerminal, STDOUT_FILENO, screenIsTerminal);

  std::unique_ptr<zquad::KeyInput> keys;
  if (keysFromTerminal) keys = std::make_unique<zquad::TerminalKeys>(STDIN_FILENO);
  else keys = std::make_unique<zquad::StreamKeys>(STDIN_FILENO);

  std::unique_ptr<zquad::ScreenOutput> screen;
  if (screenIsTerminal) {
    screen = std::make_unique<zquad::TerminalScreen>(
        zquad::TerminalScreen::Options{STDOUT_FILENO, keysFromTerminal, TerminalTakesUtf8()});
  } else {
    screen = std::make_unique<zquad::StreamScreen>(STDOUT_FILENO);
  }

  zquad::Console console(*keys, *screen);
  const int status = zquad::RunProgram(console);
  screen.reset();  // its last output, then the keyboard mode is given back
  return status;
}
