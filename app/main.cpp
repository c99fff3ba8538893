#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/usage_text.h"
#include "app/version_text.h"
#include "console/dialogue.h"
#include "console/io/descriptors.h"
#include "console/io/output_into_input.h"
#include "console/io/standard_output_text.h"
#include "console/operand_equations.h"
#include "console/session/open_console.h"
#include "console/solve_equations.h"
#include "console/stream/batch_lines.h"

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

// The dialogue, or the equations handed over.
zquad::SessionEnd Run(zquad::Console& console, const zquad::CommandLine& line) {
  using What = zquad::CommandLine::What;
  if (line.what == What::kOperands) {
    zquad::OperandEquations operands(line.operands);
    return zquad::SolveEquations(console, operands);
  }
  if (line.what == What::kBatch) {
    zquad::BatchLines lines(zquad::kStandardInput);
    return zquad::SolveEquations(console, lines);
  }
  return zquad::RunProgram(console);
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
  using What = zquad::CommandLine::What;
  const zquad::CommandLine line = zquad::ReadCommandLine(argc, argv);
  if (line.what == What::kRefused) {
    Refuse(line.refusal);
    return kUsageError;
  }
  if (line.what == What::kHelp) return Answer(zquad::kUsage);
  if (line.what == What::kVersion) return Answer(zquad::kVersion);
  // As cat refuses it: output or warnings appended to their own input would
  // be read back and grow the file without end. Operands read no input.
  constexpr int kOutputs[] = {zquad::kStandardOutput, zquad::kStandardError};
  if (const auto into =
          line.what == What::kOperands ? std::nullopt : zquad::OutputIntoInput(zquad::kStandardInput, kOutputs)) {
    Complain(*into == zquad::kStandardOutput ? "the input file is the output file"
                                             : "the input file is the error file");
    return kFailed;
  }
  const auto session = zquad::OpenConsole(line.options);
  zquad::Console& console = session->Dialogue();
  const zquad::SessionEnd end = Run(console, line);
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
