#include "console/line_editor.h"

#include "numtext/entry.h"

namespace zquad {

void LineEditor::MoveLeft() {
  if (point_ == 0) return;
  --point_;
  if (echo_) echo_->MoveBack();
}

// Writes the byte it passes again, which moves the cursor on.
void LineEditor::MoveRight() {
  if (point_ == text_.size()) return;
  if (echo_) echo_->Echo(std::string_view(&text_[point_], 1));
  ++point_;
}

void LineEditor::MoveHome() {
  while (point_ > 0) MoveLeft();
}

void LineEditor::MoveEnd() {
  while (point_ < text_.size()) MoveRight();
}

void LineEditor::EraseLast() {
  if (point_ != text_.size() || text_.empty()) return;
  text_.pop_back();
  --point_;
  if (echo_) echo_->EraseLast();
}

void LineEditor::ClearEntry() {
  MoveEnd();
  while (!text_.empty()) EraseLast();
}

// Stores the byte at the insertion point, over the byte there if any.
void LineEditor::Insert(std::uint8_t code) {
  // Keys past the longest entry the notation takes are neither stored nor echoed.
  if (point_ >= kLongestEntry) return;
  const char byte = static_cast<char>(code);
  if (point_ < text_.size()) {
    text_[point_] = byte;
  } else {
    text_.push_back(byte);
  }
  ++point_;
  if (echo_) echo_->Echo(std::string_view(&byte, 1));
}

// At the end of the entry, the usual place, the run is stored and echoed
// at once.
void LineEditor::Type(std::string_view printable) {
  if (point_ != text_.size()) {
    for (const char c : printable) Insert(static_cast<std::uint8_t>(c));
    return;
  }
  const std::size_t room = point_ < kLongestEntry ? kLongestEntry - point_ : 0;
  const std::string_view kept = printable.substr(0, room);
  if (kept.empty()) return;
  text_.append(kept);
  point_ += kept.size();
  if (echo_) echo_->Echo(kept);
}

void LineEditor::ExtendedKey(std::uint8_t code) {
  switch (code) {
    case pc::kLeft:
      MoveLeft();
      break;
    case pc::kRight:
      MoveRight();
      break;
    case pc::kHome:
      MoveHome();
      break;
    case pc::kEnd:
      MoveEnd();
      break;
    case pc::kKeypadSlash:
      Insert('/');
      break;
    default:
      break;
  }
}

void LineEditor::Press(Key key) {
  if (key.extended) {
    ExtendedKey(key.code);
    return;
  }
  switch (key.code) {
    case keys::kBackspace:
    case keys::kCtrlS:
      EraseLast();
      break;
    case keys::kEscape:
    case keys::kCtrlY:
      ClearEntry();
      break;
    case keys::kCtrlZ:
      break;
    default:
      Insert(key.code);
      break;
  }
}

}  // namespace zquad
