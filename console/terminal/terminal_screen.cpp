#include "console/terminal/terminal_screen.h"

#include <utility>

#include <algorithm>
#include <string>

#include "console/glyphs.h"

namespace zquad {

namespace {
constexpr std::size_t kUnknownWidth = 80;

std::size_t UsableWidth(int width) { return width <= 0 ? kUnknownWidth : static_cast<std::size_t>(width); }
std::size_t UsableHeight(int height) { return height <= 0 ? 0 : static_cast<std::size_t>(height); }
}  // namespace

TerminalScreen::TerminalScreen(Options options)
    : options_(std::move(options)),
      width_(UsableWidth(options_.width)),
      height_(UsableHeight(options_.height)),
      out_(options_.fd) {
  if (!options_.escapes) options_.palette.enabled = false;
}

void TerminalScreen::Move(TerminalEscapes::Direction direction, std::size_t n) {
  out_.Append(options_.escapes->Move(direction, n));
}

std::string TerminalScreen::ColourSequence() const {
  const Palette& palette = options_.palette;
  return options_.escapes->Colour(InkOf(colour_, palette), (colour_ & 0x80) != 0, UsesBold(palette));
}

void TerminalScreen::Emit(Cell cell) {
  if (!cell.typed || IsPrintableAscii(cell.byte)) {
    out_.Append(static_cast<char>(cell.byte));
  } else {
    out_.Append(options_.utf8 ? Cp437Glyph(cell.byte) : "?");
  }
}

void TerminalScreen::Put(std::string_view bytes, bool typed) {
  for (const char c : bytes) PutCell({static_cast<std::uint8_t>(c), typed});
}

void TerminalScreen::PutCell(Cell cell) {
  const std::size_t at = line_.Cursor();
  if (at < drawn_ && at < line_.Size() && line_.Cells()[at] == cell) {
    line_.Put(cell);  // the same glyph stands there: only the cursor moves, when it is next needed
    return;
  }
  // Writing on from a full row wraps alike on every terminal.
  if (!(at == shown_ && wrapPending_)) MoveTo(at);
  Emit(cell);
  line_.Put(cell);
  Emitted();
}

// The cursor has moved on past a cell it wrote.
void TerminalScreen::Emitted() {
  ++shown_;
  wrapPending_ = shown_ % width_ == 0;
  rows_ = std::max(rows_, (shown_ - 1) / width_ + 1);
  drawn_ = std::max(drawn_, shown_);
}

void TerminalScreen::WriteOn(std::size_t cell) {
  while (shown_ < cell) {
    Emit(line_.Cells()[shown_]);
    Emitted();
  }
}

// Writes the cell after the full row (or a blank past the line's end) and
// goes back to the row's start: every terminal then stands in the same place.
void TerminalScreen::SettleWrap() {
  wrapPending_ = false;
  const Cell next = shown_ < line_.Size() ? line_.Cells()[shown_] : Cell{};
  Emit(next);
  out_.Append('\r');
  rows_ = std::max(rows_, shown_ / width_ + 1);
  if (shown_ < line_.Size()) drawn_ = std::max(drawn_, shown_ + 1);
}

void TerminalScreen::MoveTo(std::size_t cell) {
  if (wrapPending_) SettleWrap();
  if (cell == shown_) return;
  if (!options_.escapes) {
    MoveWithoutEscapes(cell);
    return;
  }
  if (At(cell).row < RowsAboveTop() && !options_.escapes->HomeAndErase().empty()) {
    RedrawFromTop(cell);
    return;
  }
  if (cell > drawn_) {
    MoveTo(drawn_);
    WriteOn(cell);
    return;
  }
  MoveWithEscapes(At(shown_), At(cell));
  shown_ = cell;
}

// The line's last row reached is at most the window's bottom row, and it is
// there once the line has scrolled the window.
std::size_t TerminalScreen::RowsAboveTop() const { return height_ > 0 && rows_ > height_ ? rows_ - height_ : 0; }

// The window is cleared and filled from the prompt on, all but its last
// cell, so that nothing scrolls; the rest of the line follows as the cursor
// passes it.
void TerminalScreen::RedrawFromTop(std::size_t cell) {
  out_.Append(options_.escapes->HomeAndErase());
  shown_ = 0;
  rows_ = 1;
  drawn_ = 0;
  wrapPending_ = false;
  WriteOn(std::min(line_.Size(), height_ * width_ - 1));
  MoveTo(cell);
}

void TerminalScreen::MoveWithEscapes(Position from, Position to) {
  using enum TerminalEscapes::Direction;
  if (to.row == from.row) {
    if (to.column < from.column) Move(kLeft, from.column - to.column);
    if (to.column > from.column) Move(kRight, to.column - from.column);
    return;
  }
  if (to.row < from.row) {
    Move(kUp, from.row - to.row);
    out_.Append('\r');
  } else {
    // Line feeds reach a row the line has not used yet, scrolling if need be.
    const std::size_t existing = std::min(to.row, rows_ - 1);
    if (existing > from.row) Move(kDown, existing - from.row);
    out_.Append('\r');
    for (std::size_t row = std::max(existing, from.row); row < to.row; ++row) out_.Append('\n');
    rows_ = std::max(rows_, to.row + 1);
  }
  if (to.column > 0) Move(kRight, to.column);
}

// A terminal without cursor sequences has BS, CR and LF only: forward is
// writing the cells again, back is BS within a row, and up a row is a fresh
// copy of the line.
void TerminalScreen::MoveWithoutEscapes(std::size_t cell) {
  const Position from = At(shown_), to = At(cell);
  if (to.row < from.row) {
    FreshCopy(cell);
    return;
  }
  // Rows that a fresh copy left out are written, not passed over.
  if (to.row > from.row && drawn_ >= to.row * width_) {
    out_.Append('\r');
    for (std::size_t row = from.row; row < to.row; ++row) out_.Append('\n');
    shown_ = to.row * width_;
    rows_ = std::max(rows_, to.row + 1);
  }
  for (; shown_ > cell; --shown_) out_.Append('\b');
  WriteOn(cell);
}

// The rest of the cell's row is shown too, short of its last column, whose
// glyph would wrap.
void TerminalScreen::FreshCopy(std::size_t cell) {
  out_.Append("\r\n");
  shown_ = 0;
  rows_ = 1;
  drawn_ = 0;
  wrapPending_ = false;
  const std::size_t rowEnd = cell / width_ * width_ + width_ - 1;
  WriteOn(std::max(cell, std::min(line_.Size(), rowEnd)));
  for (; shown_ > cell; --shown_) out_.Append('\b');
}

void TerminalScreen::EraseLast() {
  if (!line_.EraseLast()) return;
  const std::size_t erased = line_.Size();
  MoveTo(erased);
  out_.Append(' ');
  shown_ = erased + 1;
  wrapPending_ = shown_ % width_ == 0;
  drawn_ = std::min(drawn_, erased);
}

// The next line starts below the whole line, wherever the insertion point stood.
void TerminalScreen::EndLine() {
  const std::size_t end = line_.Size();
  MoveTo(end);
  const bool onFreshRow = end > 0 && end % width_ == 0 && !resizedSinceDrawn_;
  if (!onFreshRow) out_.Append("\r\n");
  StartLine();
}

// The cursor stands at the start of a row that the next line begins on.
void TerminalScreen::StartLine() {
  line_.Clear();
  shown_ = 0;
  rows_ = 1;
  drawn_ = 0;
  wrapPending_ = false;
  resizedSinceDrawn_ = false;
}

void TerminalScreen::ClearScreen() {
  if (options_.clearErases && options_.escapes && !options_.escapes->HomeAndErase().empty()) {
    out_.Append(options_.escapes->HomeAndErase());
    StartLine();
  } else if (!line_.Empty()) {
    EndLine();
  }
}

void TerminalScreen::SetTextColour(std::uint8_t colour) {
  colour_ = colour;
  if (!options_.palette.enabled) return;
  out_.Append(ColourSequence());
  coloured_ = true;
}

void TerminalScreen::Flush() {
  MoveTo(line_.Cursor());
  out_.Flush();
}

void TerminalScreen::EndLineForMessage() {
  if (!line_.Empty()) EndLine();
  out_.Flush();
}

// Terminals differ in whether they reflow the rows they kept: the line is
// drawn afresh on a new row below them, with nothing left under it.
void TerminalScreen::Redraw(std::size_t oldWidth) {
  const std::size_t lastRow = line_.Empty() ? 0 : (line_.Size() - 1) / oldWidth;
  const std::size_t cursorRow = shown_ / oldWidth;
  if (!options_.escapes) {
    for (std::size_t row = cursorRow; row < lastRow; ++row) out_.Append('\n');
    FreshCopy(line_.Cursor());
    out_.Flush();
    return;
  }
  if (lastRow > cursorRow) Move(TerminalEscapes::Direction::kDown, lastRow - cursorRow);
  out_.Append("\r\n");
  out_.Append(options_.escapes->EraseBelow());
  if (coloured_) out_.Append(ColourSequence());
  shown_ = 0;
  rows_ = 1;
  drawn_ = 0;
  wrapPending_ = false;
  WriteOn(line_.Size());
  Flush();
}

void TerminalScreen::Resized(int width, int height) {
  const std::size_t oldWidth = width_;
  width_ = UsableWidth(width);
  height_ = UsableHeight(height);
  if (editing_) {
    Redraw(oldWidth);
  } else {
    wrapPending_ = false;
    resizedSinceDrawn_ = true;
  }
}

void TerminalScreen::Continued() { Redraw(width_); }

void TerminalScreen::Finish() {
  if (coloured_) out_.Append(options_.escapes->ResetAttributes());
  coloured_ = false;
  if (!line_.Empty()) EndLine();
  out_.Flush();
}

}  // namespace zquad
