#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "console/screen_line.h"
#include "console/screen_output.h"
#include "console/windows/console_colours.h"
#include "console/windows/console_state.h"

namespace zquad {

// The console's screen buffer. Text goes through the console's own writing,
// which wraps and scrolls; typed bytes go as the glyphs of code page 437 in
// UTF-16, so none acts as a control code. The console's cursor always stands
// at the line's cursor, and every move is worked out from where it stands,
// so moving back and erasing cross the rows the line has wrapped onto,
// wherever scrolling has taken them.
class ConsoleScreen : public ScreenOutput {
 public:
  struct Options {
    HANDLE output = nullptr;
    ScreenAtStart atStart;
    // With keys from a file every pass stays readable: clearing only ends
    // the current line.
    bool clearErases = true;
  };
  explicit ConsoleScreen(Options options);

  void ClearScreen() override;
  void SetTextColour(std::uint8_t colour) override;
  void WriteText(std::string_view text) override { Put(text, false); }
  void Echo(std::string_view typed) override { Put(typed, true); }
  void MoveBack() override;
  void EraseLast() override;
  void EndLine() override;
  // Every operation is on the screen when it returns.
  void Flush() override {}
  void EndLineForMessage() override;
  std::optional<int> Failure() const override { return failure_; }
  // The console's own colour for what follows, and a line of its own.
  void Finish();

 private:
  void Put(std::string_view bytes, bool typed);
  void WriteGlyphs(std::wstring_view glyphs);
  // Where a cell of the line stands in the buffer, counted from the cursor.
  COORD PositionOf(std::size_t cell);
  void MoveCursor(COORD position);
  void Check(BOOL succeeded);

  Options options_;
  ConsoleColours colours_;
  WORD attribute_;
  ScreenLine line_;
  std::optional<int> failure_;
};

}  // namespace zquad
