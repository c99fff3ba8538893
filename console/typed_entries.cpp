#include "console/typed_entries.h"

#include "console/line_editor.h"

namespace zquad {

namespace {

// While an entry is typed, a screen that is redrawn (after a resize, say)
// shows it again.
class EditingScope {
 public:
  explicit EditingScope(ScreenOutput& screen) : screen_(screen) { screen_.SetEditing(true); }
  ~EditingScope() { screen_.SetEditing(false); }
  EditingScope(const EditingScope&) = delete;
  EditingScope& operator=(const EditingScope&) = delete;

 private:
  ScreenOutput& screen_;
};

}  // namespace

bool TypedEntries::ReadyToWait(ConsoleOutput& output) {
  if (!keys_.KeyReady()) output.Flush();
  return !output.Failure();
}

std::optional<Key> TypedEntries::NextKey(ConsoleOutput& output) {
  if (!ReadyToWait(output)) return std::nullopt;
  return keys_.NextKey();
}

std::optional<Key> TypedEntries::ReadAnswer(ConsoleOutput& output) {
  if (!ReadyToWait(output)) return std::nullopt;
  return keys_.NextAnswer();
}

// A terminal that hangs up ends the run at once: what was half typed at it
// is no entry.
bool TypedEntries::Unfinished(ConsoleOutput& output, const std::string& entry) const {
  const bool hungUp = !output.Failure() && keys_.End().how == RunEnd::How::kHungUp;
  if (entry.empty() || hungUp) return false;
  output.Screen().WriteLine("");
  return true;
}

bool TypedEntries::ReadEntry(ConsoleOutput& output, std::string& entry) {
  const EditingScope editing(output.Screen());
  LineEditor editor(entry, &output.Screen());
  for (;;) {
    const std::optional<Key> key = NextKey(output);
    if (!key) return Unfinished(output, entry);
    if (*key == Key{keys::kEnter, false}) {
      output.Screen().WriteLine("");
      return true;
    }
    editor.Press(*key);
  }
}

}  // namespace zquad
