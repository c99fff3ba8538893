#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/usage_text.h"
#include "app/version_text.h"
#include "console/dialogue.h"
#include "console/io/standard_output_text.h"
#include "console/session/open_console.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kHungUp = 129;  // as for SIGHUP

constexpr std::string_view kCannotWrite = "cannot write the results";
constexpr std::string_view kCannotRead = "cannot read the input";

void Complain(std::string_view message) {
  std::fprintf(stderr, "zquad: %.*s\n", static_cast<int>(message.size()), message.data());
}

// What failed, and why in strerror's words.
std::string Because(std::string_view what, int error) { return std::string(what) + ": " + std::strerror(error); }

int Answer(std::string_view text) {
  if (const std::optional<int> error = zquad::WriteStandardOutput(text)) {
    Complain(Because(kCannotWrite, *error));
    return kFailed;
  }
  return 0;
}

void Refuse(std::string_view message) {
  Complain(message);
  std::fputs("Try 'zquad --help'.\n", stderr);
}

// What the command line asks for; nothing after a refused argument.
struct Request {
  enum class What { kRun, kHelp, kVersion };
  What what = What::kRun;
  zquad::ConsoleOptions options;
};

struct FormatName {
  std::string_view name;
  std::optional<zquad::DataFormat> data;  // nothing: the transcript
};
constexpr FormatName kFormats[] = {
    {"transcript", std::nullopt}, {"tsv", zquad::DataFormat::kTsv}, {"json", zquad::DataFormat::kJson}};

const FormatName* FindFormat(std::string_view name) {
  for (const FormatName& format : kFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

// An empty value (--format=) is as missing as none.
bool ReadFormat(std::string_view name, zquad::ConsoleOptions& options) {
  if (name.empty()) {
    Refuse("--format needs a value: transcript, tsv or json");
    return false;
  }
  const FormatName* format = FindFormat(name);
  if (!format) {
    Refuse("unknown format: " + std::string(name));
    return false;
  }
  options.data = format->data;
  return true;
}

// The last --format counts, so that one given after an alias's own wins.
// The first of --help and --version answers, beside any valid --format.
std::optional<Request> ReadArguments(int argc, char** argv) {
  constexpr std::string_view kJoined = "--format=";
  Request request;
  std::optional<Request::What> answer;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool joined = argument.substr(0, kJoined.size()) == kJoined;
    if (argument == "--format" || joined) {
      const std::string_view name = joined ? argument.substr(kJoined.size()) : i + 1 < argc ? argv[++i] : "";
      if (!ReadFormat(name, request.options)) return std::nullopt;
    } else if (argument == "--help" || argument == "--version") {
      if (!answer) answer = argument == "--help" ? Request::What::kHelp : Request::What::kVersion;
    } else {
      Refuse("unknown argument: " + std::string(argument));
      return std::nullopt;
    }
  }
  if (answer) request.what = *answer;
  return request;
}

// The message for how the session ended, and its status; every warning
// before it has made the status 1 already, and the first failure's status wins.
int Report(zquad::Console& console, const zquad::SessionEnd& end) {
  using How = zquad::SessionEnd::How;
  const int afterWarnings = end.warnings > 0 ? kFailed : 0;
  switch (end.how) {
    case How::kEscape:
    case How::kEndOfInput:
      return afterWarnings;
    case How::kWithinEquation:
      console.WriteError("zquad: input ended before the equation was complete");
      return kFailed;
    case How::kHungUp:
      return end.warnings > 0 ? kFailed : kHungUp;
    case How::kInputFailed:
      console.WriteError("zquad: " + Because(kCannotRead, end.error));
      return kFailed;
    case How::kOutputFailed:
      console.WriteError("zquad: " + Because(kCannotWrite, end.error));
      return kFailed;
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Request> request = ReadArguments(argc, argv);
  if (!request) return kUsageError;
  if (request->what == Request::What::kHelp) return Answer(zquad::kUsage);
  if (request->what == Request::What::kVersion) return Answer(zquad::kVersion);
  const auto session = zquad::OpenConsole(request->options);
  zquad::Console& console = session->Dialogue();
  const zquad::SessionEnd end = zquad::RunProgram(console);
  int status = Report(console, end);
  // The last output, then the terminal is given back; a file system may
  // report a failed write only when the file is closed.
  const std::optional<int> closing = session->Finish();
  // A terminal that hung up takes no more output; that is no further failure.
  const bool alreadyOver =
      end.how == zquad::SessionEnd::How::kOutputFailed || end.how == zquad::SessionEnd::How::kHungUp;
  if (closing && !alreadyOver) {
    Complain(Because(kCannotWrite, *closing));
    status = kFailed;
  }
  return status;
}
