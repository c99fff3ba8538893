#include "console/console.h"

namespace zquad {

std::optional<std::uint8_t> Console::FirstCodeOf(std::optional<Key> key) {
  if (!key) return std::nullopt;
  if (!key->extended) return key->code;
  pendingExtended_ = key->code;
  return 0;
}

std::optional<std::uint8_t> Console::ReadKey() {
  if (pendingExtended_) {
    const std::uint8_t code = *pendingExtended_;
    pendingExtended_.reset();
    return code;
  }
  if (!FlushBeforeWaiting()) return std::nullopt;
  return FirstCodeOf(keys_.NextKey());
}

bool Console::FlushBeforeWaiting() {
  if (!keys_.KeyReady()) FlushOutput();
  return !WriteFailed();
}

// Between equations input in lines holds an empty line; ESC as its first byte
// ends the program and says nothing of the rest.
std::optional<std::uint8_t> Console::ReadAnswerKey() {
  if (!FlushBeforeWaiting()) return std::nullopt;
  const std::optional<Key> key = keys_.NextAnswer();
  const bool escape = key && !key->extended && key->code == keys::kEscape;
  if (key && !escape) {
    if (LineReport* const lines = keys_.Lines()) lines->AnswerTaken(*this);
  }
  return FirstCodeOf(key);
}

std::optional<std::string_view> Console::ReadyLine() {
  if (pendingExtended_ || WriteFailed()) return std::nullopt;
  return keys_.ReadyLine();
}

void Console::ReportEntry(std::string_view name, std::string_view kept, EntryVerdict verdict) {
  if (LineReport* const lines = keys_.Lines()) lines->EntryTaken(*this, name, kept, verdict);
}

void Console::Warn(std::string_view message) {
  ++warnings_;
  WriteError(message);
}

void Console::ReportEquation(const EquationResult& result) {
  if (results_) results_->WriteResult(result);
}

// A reader of both standard output and standard error sees the data lines
// before a message, as it sees the screen's lines.
void Console::WriteError(std::string_view message) {
  screen_.EndLineForMessage();
  if (results_) results_->BeforeMessage();
  messages_.WriteMessage(message);
}

// A reader who has seen the output of a line finds its messages already there.
void Console::FlushOutput() {
  messages_.Flush();
  screen_.Flush();
  if (results_) results_->Flush();
}

std::optional<int> Console::OutputFailure() const {
  if (results_) {
    if (const std::optional<int> error = results_->Failure()) return error;
  }
  return screen_.Failure();
}

ConsoleEnd Console::End() const {
  if (const std::optional<int> error = OutputFailure()) return {ConsoleEnd::Kind::kOutputFailed, *error};
  const InputEnd end = keys_.End();
  switch (end.kind) {
    case InputEnd::Kind::kHungUp:
      return {ConsoleEnd::Kind::kHungUp, 0};
    case InputEnd::Kind::kFailed:
      return {ConsoleEnd::Kind::kInputFailed, end.error};
    default:
      return {ConsoleEnd::Kind::kEnded, 0};
  }
}

}  // namespace zquad
