#include "console/stream/line_warnings.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/warning_text.h"

namespace zquad {

template <typename... Parts>
void LineWarnings::Warn(Console& console, long line, const Parts&... parts) {
  console.Warn(WarningText(text_, "line ", line, ": ", parts...));
}

const InputLine* LineWarnings::LineToName() {
  if (last_.number <= namedLine_) return nullptr;
  namedLine_ = last_.number;
  return &last_;
}

void LineWarnings::Found(long line, std::string_view what, bool beforeItsLine) {
  found_.push_back({beforeItsLine ? line : line + 1, WarningText(text_, "line ", line, ": ", what)});
}

void LineWarnings::WriteFound(Console& console, bool ended) {
  const auto due = [&](const FoundWarning& found) { return ended || found.from <= last_.number; };
  for (const FoundWarning& found : found_) {
    if (due(found)) console.Warn(found.text);
  }
  std::erase_if(found_, due);
}

// An entry the editor emptied is refused or taken as 0 for that alone: the
// one warning says so.
void LineWarnings::EntryTaken(Console& console, std::string_view name, std::string_view kept, EntryVerdict verdict) {
  WriteFound(console, verdict == EntryVerdict::kUnfinished);
  const InputLine* const line = LineToName();
  if (!line) return;
  if (kept.empty() && !line->bytes.empty()) {
    Warn(console, line->number, "entry cleared while it was typed");
    return;
  }
  if (line->bytes != kept) Warn(console, line->number, "entry changed to ", Typed{kept}, " while it was typed");
  if (verdict == EntryVerdict::kMalformed) {
    Warn(console, line->number, name, " is not a coefficient: ", Typed{kept});
  } else if (verdict == EntryVerdict::kZero && !line->bytes.empty()) {
    // Blank lines between or after equations are refused for a and shift nothing.
    Warn(console, line->number, name, " must not be 0");
  }
}

// Between equations input in lines holds an empty line.
void LineWarnings::AnswerTaken(Console& console) {
  WriteFound(console, false);
  const InputLine* const line = LineToName();
  if (line && !line->bytes.empty()) Warn(console, line->number, "expected an empty line between equations");
}

}  // namespace zquad
