#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "app/usage_text.h"
#include "console/open_console.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kHungUp = 129;  // as for SIGHUP

void Complain(std::string_view message) {
  std::fprintf(stderr, "zquad: %.*s\n", static_cast<int>(message.size()), message.data());
}

int Answer(std::string_view text) {
  if (const std::optional<int> error = zquad::WriteStandardOutput(text)) {
    Complain(std::string("cannot write the results: ") + std::strerror(*error));
    return kFailed;
  }
  return 0;
}

int AnswerArguments(int argc, char** argv) {
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") return Answer(zquad::kUsage);
  if (argc == 2 && argument == "--version") return Answer("zquad " ZQUAD_VERSION "\n");
  const std::string_view unknown = argument == "--help" || argument == "--version" ? argv[2] : argument;
  std::fprintf(stderr, "zquad: unknown argument: %.*s\nTry 'zquad --help'.\n",
               static_cast<int>(unknown.size()), unknown.data());
  return kUsageError;
}

std::string Because(std::string_view what, int error) { return "zquad: " + std::string(what) + ": " + std::strerror(error); }

// The message for how the session ended, and its status; every warning
// before it has made the status 1 already, and the first failure's status wins.
int Report(zquad::Console& console, const zquad::SessionEnd& end) {
  using How = zquad::SessionEnd::How;
  const int afterWarnings = end.warnings > 0 ? kFailed : 0;
  switch (end.how) {
    case How::kEscape:
    case How::kEndOfInput: return afterWarnings;
    case How::kWithinEquation:
      console.WriteError("zquad: input ended before the equation was complete");
      return kFailed;
    case How::kHungUp: return end.warnings > 0 ? kFailed : kHungUp;
    case How::kInputFailed:
      console.WriteError(Because("cannot read the input", end.error));
      return kFailed;
    case How::kOutputFailed:
      console.WriteError(Because("cannot write the results", end.error));
      return kFailed;
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return AnswerArguments(argc, argv);
  const auto session = zquad::OpenConsole();
  zquad::Console& console = session->Dialogue();
  const zquad::SessionEnd end = zquad::RunProgram(console);
  int status = Report(console, end);
  // The last output, then the terminal is given back; a file system may
  // report a failed write only when the file is closed.
  const std::optional<int> closing = session->Finish();
  // A terminal that hung up takes no more output; that is no further failure.
  const bool alreadyOver = end.how == zquad::SessionEnd::How::kOutputFailed || end.how == zquad::SessionEnd::How::kHungUp;
  if (closing && !alreadyOver) {
    Complain(std::string("cannot write the results: ") + std::strerror(*closing));
    status = kFailed;
  }
  return status;
}
