#pragma once

#include <cstddef>
#include <string>

#include "console/key_codes.h"
#include "console/screen_output.h"

namespace zquad {

// The entry being typed and the insertion point within it. Each key edits the
// entry as the program's line editor does, wherever the keys come from, and
// is echoed on the screen when one is given; the screen's cursor then always
// stands at the insertion point. Enter is the caller's: it ends the entry.
class LineEditor {
 public:
  // Edits `text`, which starts empty.
  LineEditor(std::string& text, ScreenOutput* echo) : text_(text), echo_(echo) { text_.clear(); }
  void Press(Key key);
  // Keys the editor only stores, printable ASCII, as Press would take them
  // one by one.
  void Type(std::string_view printable);

 private:
  void MoveLeft();
  void MoveRight();
  void MoveHome();
  void MoveEnd();
  void EraseLast();
  void ClearEntry();
  void Insert(std::uint8_t code);
  void ExtendedKey(std::uint8_t code);

  std::string& text_;
  ScreenOutput* echo_;
  std::size_t point_ = 0;
};

}  // namespace zquad
