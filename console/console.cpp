#include "console/console.h"

#include "console/glyphs.h"

namespace zquad {

// Each piece ends at a line end or a colour change, whichever comes first.
void ScreenOutput::WriteBlock(std::string_view text, std::span<const ColourChange> colours) {
  std::size_t pos = 0;
  auto change = colours.begin();
  for (;;) {
    for (; change != colours.end() && change->at <= pos; ++change) SetColour(change->colour);
    const std::size_t nextChange = change == colours.end() ? text.size() : change->at;
    const std::size_t lineEnd = text.find('\n', pos);
    if (lineEnd < nextChange) {
      WriteLine(text.substr(pos, lineEnd - pos));
      pos = lineEnd + 1;
    } else if (pos < text.size()) {
      Write(text.substr(pos, nextChange - pos));
      pos = nextChange;
    } else {
      return;
    }
  }
}

std::optional<std::uint8_t> Console::Deliver(std::optional<Key> key) {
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
  if (!ReadyToWait()) return std::nullopt;
  return Deliver(keys_.NextKey());
}

// Everything written is on the screen before the wait for a key; after a
// failed write the dialogue is ended at once.
bool Console::ReadyToWait() {
  if (!keys_.KeyReady()) FlushOutput();
  return !WriteFailed();
}

// The line the last key came from, once: each line is named at most once.
const InputLine* Console::LineToReport() {
  const InputLine* const line = keys_.LastLine();
  if (line == nullptr || line->number <= reportedLine_) return nullptr;
  reportedLine_ = line->number;
  return line;
}

// Between equations input in lines holds an empty line; ESC as its first byte
// ends the program and says nothing of the rest.
std::optional<std::uint8_t> Console::ReadAnswerKey() {
  if (!ReadyToWait()) return std::nullopt;
  const std::optional<Key> key = keys_.NextAnswer();
  const bool escape = key && !key->extended && key->code == keys::kEscape;
  if (key && !escape) {
    const InputLine* const line = LineToReport();
    if (line && !line->bytes.empty()) Warn(line->number, "expected an empty line between equations");
  }
  return Deliver(key);
}

void Console::ReportEntry(std::string_view name, std::string_view kept, EntryVerdict verdict) {
  const InputLine* const line = LineToReport();
  if (!line) return;
  if (line->bytes != kept) Warn(line->number, "entry changed to " + GlyphText(kept) + " while it was typed");
  if (verdict == EntryVerdict::kMalformed) {
    Warn(line->number, std::string(name) + " is not a coefficient: " + GlyphText(kept));
  } else if (verdict == EntryVerdict::kZero && !line->bytes.empty()) {
    // Blank lines between or after equations are refused for a and shift nothing.
    Warn(line->number, std::string(name) + " must not be 0");
  }
}

void Console::Warn(long line, std::string_view what) {
  ++warnings_;
  WriteError("zquad: line " + std::to_string(line) + ": " + std::string(what));
}

void Console::ReportEquation(const EquationResult& result) {
  if (results_) results_->WriteResult(result);
}

// A reader of both standard output and standard error sees the data lines
// before a message, as it sees the screen's lines.
void Console::WriteError(std::string_view message) {
  screen_.EndLineForMessage();
  if (results_) results_->Flush();
  messages_.WriteMessage(message);
}

void Console::FlushOutput() {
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
