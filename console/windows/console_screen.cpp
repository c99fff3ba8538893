#include "console/windows/console_screen.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "console/glyphs.h"

namespace zquad {

namespace {

// The glyphs are all in the Basic Multilingual Plane.
std::wstring Utf16(std::string_view utf8) {
  std::wstring text(utf8.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                    static_cast<int>(text.size()));
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

}  // namespace

ConsoleScreen::ConsoleScreen(Options options)
    : options_(options),
      colours_(options.atStart.attribute, ColourTableOf(options.output), ColoursWanted()),
      attribute_(options.atStart.attribute) {}

void ConsoleScreen::Check(BOOL succeeded) {
  if (!succeeded && !failure_) failure_ = EIO;
}

COORD ConsoleScreen::PositionOf(std::size_t cell) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  Check(GetConsoleScreenBufferInfo(options_.output, &info));
  const long width = std::max<long>(info.dwSize.X, 1);
  const long cursor = static_cast<long>(info.dwCursorPosition.Y) * width + info.dwCursorPosition.X;
  // A line taller than the buffer has lost its first rows: they stay lost.
  const long at = std::max(0L, cursor + static_cast<long>(cell) - static_cast<long>(line_.Cursor()));
  return {static_cast<SHORT>(at % width), static_cast<SHORT>(at / width)};
}

void ConsoleScreen::MoveCursor(COORD position) { Check(SetConsoleCursorPosition(options_.output, position)); }

void ConsoleScreen::WriteGlyphs(std::wstring_view glyphs) {
  while (!glyphs.empty() && !failure_) {
    DWORD written = 0;
    Check(WriteConsoleW(options_.output, glyphs.data(), static_cast<DWORD>(glyphs.size()), &written, nullptr));
    if (written == 0) Check(FALSE);
    glyphs.remove_prefix(std::min<std::size_t>(written, glyphs.size()));
  }
}

// The program's own text is printable ASCII; typed bytes are all glyphs.
void ConsoleScreen::Put(std::string_view bytes, bool typed) {
  if (failure_) return;
  std::string utf8;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    utf8 += typed ? Cp437Glyph(byte) : std::string_view(&c, 1);
    line_.Put({byte, typed});
  }
  WriteGlyphs(Utf16(utf8));
}

void ConsoleScreen::MoveBack() {
  if (failure_ || line_.Cursor() == 0) return;
  MoveCursor(PositionOf(line_.Cursor() - 1));
  line_.MoveBack();
}

// A space in the current attribute, put in the cell without moving through
// the console's writing, so that no wrap or scroll can follow from it.
void ConsoleScreen::EraseLast() {
  if (failure_ || line_.Empty() || line_.Cursor() != line_.Size()) return;
  const COORD last = PositionOf(line_.Size() - 1);
  DWORD done = 0;
  Check(FillConsoleOutputCharacterW(options_.output, L' ', 1, last, &done));
  Check(FillConsoleOutputAttribute(options_.output, attribute_, 1, last, &done));
  MoveCursor(last);
  line_.EraseLast();
}

// The next line starts below the whole line, wherever the insertion point
// stood; a line that filled its last row has moved to the next already.
void ConsoleScreen::EndLine() {
  if (failure_) return;
  const COORD end = PositionOf(line_.Size());
  MoveCursor(end);
  const bool onFreshRow = !line_.Empty() && end.X == 0;
  line_.Clear();
  if (!onFreshRow) WriteGlyphs(L"\r\n");
}

// The rows of the window as found, and any the program has gone on to below
// it, become spaces in the attribute found at start; the window is put back
// where it was and the cursor at its top-left cell.
void ConsoleScreen::ClearScreen() {
  if (!options_.clearErases) {
    if (!line_.Empty()) EndLine();
    return;
  }
  if (failure_) return;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  Check(GetConsoleScreenBufferInfo(options_.output, &info));
  const SMALL_RECT window = options_.atStart.window;
  const SHORT bottom = std::max(window.Bottom, info.dwCursorPosition.Y);
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(bottom - window.Top + 1);
  const COORD top{0, window.Top};
  DWORD done = 0;
  Check(FillConsoleOutputCharacterW(options_.output, L' ', cells, top, &done));
  Check(FillConsoleOutputAttribute(options_.output, options_.atStart.attribute, cells, top, &done));
  SetConsoleWindowInfo(options_.output, TRUE, &window);  // fails harmlessly if the window changed its size
  MoveCursor({window.Left, window.Top});
  line_.Clear();
}

// Without colours the console's attribute is never set.
void ConsoleScreen::SetTextColour(std::uint8_t colour) {
  if (!colours_.Shown()) return;
  attribute_ = colours_.AttributeFor(colour);
  Check(SetConsoleTextAttribute(options_.output, attribute_));
}

void ConsoleScreen::EndLineForMessage() {
  if (!line_.Empty()) EndLine();
}

void ConsoleScreen::Finish() {
  if (failure_) return;
  attribute_ = options_.atStart.attribute;
  SetConsoleTextAttribute(options_.output, attribute_);
  if (!line_.Empty()) EndLine();
}

}  // namespace zquad
