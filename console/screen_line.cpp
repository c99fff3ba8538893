#include "console/screen_line.h"

namespace zquad {

void ScreenLine::Put(Cell cell) {
  if (cursor_ < cells_.size()) {
    cells_[cursor_] = cell;
  } else {
    cells_.push_back(cell);
  }
  ++cursor_;
}

bool ScreenLine::EraseLast() {
  if (cells_.empty() || cursor_ != cells_.size()) return false;
  cells_.pop_back();
  --cursor_;
  return true;
}

}  // namespace zquad
