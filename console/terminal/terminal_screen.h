#pragma once

#include <cstddef>
#include <memory>

#include "console/io/output_buffer.h"
#include "console/screen_line.h"
#include "console/screen_output.h"
#include "console/terminal/colours.h"
#include "console/terminal/escapes.h"

namespace zquad {

// A terminal driven with its own escape sequences. It keeps the line the cursor is
// on and the terminal's width, and follows every move of the line editor
// with explicit cursor movement that crosses rows, so that the screen shows
// the entry exactly at any width. Typed bytes reach it only as glyphs, so
// nothing typed or piped in can change the terminal's state.
class TerminalScreen : public ScreenOutput {
 public:
  struct Options {
    int fd = 1;
    // With keys from a file every pass stays readable: clearing only ends
    // the current line.
    bool clearErases = true;
    // A terminal that does not take UTF-8 gets "?" for every glyph.
    bool utf8 = true;
    Palette palette = ChoosePalette(256, true, Rgb{});
    // None (TERM=dumb, or a terminal without cursor moves): no escape
    // sequence at all.
    std::shared_ptr<const TerminalEscapes> escapes = EcmaEscapes();
    int width = 80;
    int height = 0;  // unknown: no entry is taken to be taller than the window
  };
  explicit TerminalScreen(Options options);
  ~TerminalScreen() override { Finish(); }

  void ClearScreen() override;
  void SetTextColour(std::uint8_t colour) override;
  void WriteText(std::string_view text) override { Put(text, false); }
  void Echo(std::string_view typed) override { Put(typed, true); }
  void MoveBack() override { line_.MoveBack(); }
  void EraseLast() override;
  void EndLine() override;
  void SetEditing(bool editing) override { editing_ = editing; }
  void Flush() override;
  void EndLineForMessage() override;
  std::optional<int> Failure() const override { return out_.Failure(); }

  // The terminal has a new size: an entry being typed is drawn again below
  // what the terminal kept; at the final prompt nothing is redrawn.
  void Resized(int width, int height);
  // The program was stopped and continued: the line is drawn again.
  void Continued();
  // The shell gets its own colours and a line of its own; the screen stays.
  void Finish();

 private:
  struct Position {
    std::size_t row, column;
  };
  Position At(std::size_t cell) const { return {cell / width_, cell % width_}; }
  void Put(std::string_view bytes, bool typed);
  void PutCell(Cell cell);
  void Emit(Cell cell);
  void MoveTo(std::size_t cell);
  void MoveWithEscapes(Position from, Position to);
  void MoveWithoutEscapes(std::size_t cell);
  // Rows of the line that have scrolled above the window's top.
  std::size_t RowsAboveTop() const;
  // The line drawn again from the window's top, as far as the window holds it.
  void RedrawFromTop(std::size_t cell);
  // Without cursor moves: the line again on a fresh row, up to the cell and
  // the rest of the cell's row, with the cursor at the cell.
  void FreshCopy(std::size_t cell);
  // Writes the line's cells from the cursor on up to the cell.
  void WriteOn(std::size_t cell);
  void Emitted();
  void SettleWrap();
  void StartLine();
  void Redraw(std::size_t oldWidth);
  void Move(TerminalEscapes::Direction direction, std::size_t n);
  std::string ColourSequence() const;

  Options options_;
  std::size_t width_;
  std::size_t height_;
  OutputBuffer out_;
  ScreenLine line_;
  // The cell the terminal's cursor stands at, counted from the line's start.
  std::size_t shown_ = 0;
  // After a glyph in the last column terminals differ: some wrap at once,
  // others when the next glyph comes. Until that is settled only writing on
  // is safe.
  bool wrapPending_ = false;
  std::size_t rows_ = 1;  // rows of the screen the line has reached
  // Cells from the line's start on that are on the screen; the others are
  // written when the cursor passes them.
  std::size_t drawn_ = 0;
  // After a resize at the final prompt, where the terminal put the cursor is
  // not known: the line is ended with CR LF whatever its length.
  bool resizedSinceDrawn_ = false;
  bool editing_ = false;
  bool coloured_ = false;
  std::uint8_t colour_ = 7;
};

}  // namespace zquad
