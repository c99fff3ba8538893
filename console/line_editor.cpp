#include "console/line_editor.h"

#include "console/key_codes.h"
#include "numtext/entry.h"

namespace zquad {

namespace {

// The text typed so far and the insertion point within it; the console's
// cursor always stands at the insertion point.
struct LineEdit {
  Console& console;
  std::string& text;
  std::size_t point = 0;
};

void MoveLeft(LineEdit& edit) {
  if (edit.point == 0) return;
  --edit.point;
  edit.console.Screen().MoveBack();
}

// Writes the byte it passes again, which moves the cursor on.
void MoveRight(LineEdit& edit) {
  if (edit.point == edit.text.size()) return;
  edit.console.Screen().Echo(std::string_view(&edit.text[edit.point], 1));
  ++edit.point;
}

void MoveHome(LineEdit& edit) {
  while (edit.point > 0) MoveLeft(edit);
}

void MoveEnd(LineEdit& edit) {
  while (edit.point < edit.text.size()) MoveRight(edit);
}

void EraseLast(LineEdit& edit) {
  if (edit.point != edit.text.size() || edit.text.empty()) return;
  edit.text.pop_back();
  --edit.point;
  edit.console.Screen().EraseLast();
}

void ClearEntry(LineEdit& edit) {
  MoveEnd(edit);
  while (!edit.text.empty()) EraseLast(edit);
}

// Stores the byte at the insertion point, over the byte there if any.
void Insert(LineEdit& edit, std::uint8_t code) {
  // Keys past the longest entry the notation takes are neither stored nor echoed.
  if (edit.point >= kLongestEntry) return;
  const char byte = static_cast<char>(code);
  if (edit.point < edit.text.size()) {
    edit.text[edit.point] = byte;
  } else {
    edit.text.push_back(byte);
  }
  ++edit.point;
  edit.console.Screen().Echo(std::string_view(&byte, 1));
}

void ExtendedKey(LineEdit& edit, std::uint8_t code) {
  switch (code) {
    case pc::kLeft:
      MoveLeft(edit);
      break;
    case pc::kRight:
      MoveRight(edit);
      break;
    case pc::kHome:
      MoveHome(edit);
      break;
    case pc::kEnd:
      MoveEnd(edit);
      break;
    case pc::kKeypadSlash:
      Insert(edit, '/');
      break;
    default:
      break;
  }
}

// A terminal that hangs up ends the session at once: what was half typed at
// it is no entry.
bool EndOfInput(LineEdit& edit) {
  if (edit.text.empty() || edit.console.End().kind == ConsoleEnd::Kind::kHungUp) return false;
  edit.console.Screen().WriteLine("");
  return true;
}

// While a line is read, a screen that is redrawn (after a resize, say) shows
// the entry again.
class EditingScope {
 public:
  explicit EditingScope(Console& console) : console_(console) { console_.Screen().SetEditing(true); }
  ~EditingScope() { console_.Screen().SetEditing(false); }
  EditingScope(const EditingScope&) = delete;
  EditingScope& operator=(const EditingScope&) = delete;

 private:
  Console& console_;
};

bool ReadKeys(Console& console, std::string& text) {
  LineEdit edit{console, text, 0};
  for (;;) {
    const std::optional<std::uint8_t> key = console.ReadKey();
    if (!key) return EndOfInput(edit);
    switch (*key) {
      case keys::kEnter:
        console.Screen().WriteLine("");
        return true;
      case keys::kBackspace:
      case keys::kCtrlS:
        EraseLast(edit);
        break;
      case keys::kEscape:
      case keys::kCtrlY:
        ClearEntry(edit);
        break;
      case keys::kCtrlZ:
        break;
      case keys::kExtended: {
        const std::optional<std::uint8_t> second = console.ReadKey();
        if (!second) return EndOfInput(edit);
        ExtendedKey(edit, *second);
        break;
      }
      default:
        Insert(edit, *key);
        break;
    }
  }
}

// A whole ready line, whose keys ReadKeys would only store, gives at once the
// entry and the echo that ReadKeys would give key by key; false otherwise.
bool TakeStoredLine(Console& console, std::string& text) {
  const std::optional<std::string_view> line = console.ReadyLine();
  if (!line) return false;
  text.append(line->substr(0, kLongestEntry));
  console.TakeReadyLine();
  console.Screen().EchoLine(text);
  return true;
}

}  // namespace

bool ReadLine(Console& console, std::string& line) {
  const EditingScope editing(console);
  line.clear();
  return TakeStoredLine(console, line) || ReadKeys(console, line);
}

}  // namespace zquad
