#include "console/stream/batch_files.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "console/io/descriptors.h"
#include "console/io/output_into_input.h"
#include "console/solve_equations.h"
#include "console/stream/batch_lines.h"
#include "console/warning_text.h"

namespace zquad {

namespace {

constexpr std::string_view kStandardInputName = "-";

// A file of its own, closed when it has been read.
class OpenedFile {
 public:
  explicit OpenedFile(std::string_view name) : fd_(OpenForReading(std::string(name).c_str())) {
    if (fd_ < 0) error_ = errno;
  }
  ~OpenedFile() {
    if (fd_ >= 0) CloseDescriptor(fd_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  int Fd() const { return fd_; }
  int Error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

void WarnOfFile(ConsoleOutput& output, std::string_view name, std::string_view what) {
  std::string text;
  output.Warn(WarningText(text, Quoted{name, output.MessagesReadable()}, ": ", what));
}

// One named file's equations; the run goes on after a file that fails.
RunEnd SolveFile(ConsoleOutput& output, std::string_view name, Precision precision) {
  const OpenedFile file(name);
  if (file.Fd() < 0) {
    WarnOfFile(output, name, std::strerror(file.Error()));
    return {RunEnd::How::kEndOfInput, 0, output.Warnings()};
  }
  // As cat refuses it: output or warnings appended to their own input would
  // be read back without end.
  constexpr int kOutputs[] = {kStandardOutput, kStandardError};
  if (const std::optional<int> into = OutputIntoInput(file.Fd(), kOutputs)) {
    WarnOfFile(output, name,
               *into == kStandardOutput ? "the input file is the output file" : "the input file is the error file");
    return {RunEnd::How::kEndOfInput, 0, output.Warnings()};
  }
  std::string prefix;
  AppendPart(prefix, Quoted{name, output.MessagesReadable()});
  prefix += ':';
  BatchLines lines(file.Fd(), std::move(prefix));
  RunEnd end = SolveEquations(output, lines, precision);
  if (end.how == RunEnd::How::kInputFailed) {
    WarnOfFile(output, name, std::strerror(end.error));
    end = {RunEnd::How::kEndOfInput, 0, output.Warnings()};
  }
  return end;
}

RunEnd SolveStandardInput(ConsoleOutput& output, Precision precision) {
  BatchLines lines(kStandardInput);
  return SolveEquations(output, lines, precision);
}

}  // namespace

RunEnd SolveBatchFiles(ConsoleOutput& output, std::span<const std::string_view> names, Precision precision) {
  if (names.empty()) return SolveStandardInput(output, precision);
  RunEnd end;
  for (const std::string_view name : names) {
    end = name == kStandardInputName ? SolveStandardInput(output, precision) : SolveFile(output, name, precision);
    if (end.how == RunEnd::How::kOutputFailed || end.how == RunEnd::How::kInputFailed) return end;
  }
  return end;
}

}  // namespace zquad
