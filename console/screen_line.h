#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zquad {

// One column of the line: a byte the program wrote, or a byte the user typed
// (shown as its glyph).
struct Cell {
  std::uint8_t byte = ' ';
  bool typed = false;
  bool operator==(const Cell&) const = default;
};

// The line the cursor is on, since the last line end: what each column
// holds and where the cursor stands. Screens keep one so that moving back and
// erasing act on the line, not on rows of the screen, and a redraw can show
// the line again.
class ScreenLine {
 public:
  // At the cursor, over the cell there or at the end; the cursor moves on.
  void Put(Cell cell);
  void MoveBack() {
    if (cursor_ > 0) --cursor_;
  }
  // The erasure at the end: only with the cursor after the last cell.
  bool EraseLast();
  void Clear() {
    cells_.clear();
    cursor_ = 0;
  }

  const std::vector<Cell>& Cells() const { return cells_; }
  std::size_t Size() const { return cells_.size(); }
  std::size_t Cursor() const { return cursor_; }
  bool Empty() const { return cells_.empty(); }

 private:
  std::vector<Cell> cells_;
  std::size_t cursor_ = 0;
};

}  // namespace zquad
