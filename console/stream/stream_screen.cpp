#include "console/stream/stream_screen.h"

#include "console/glyphs.h"

namespace zquad {

void StreamScreen::Put(std::string_view bytes, bool typed) {
  for (const char c : bytes) line_.Put({static_cast<std::uint8_t>(c), typed});
}

void StreamScreen::WriteCells(std::size_t end) {
  const auto& cells = line_.Cells();
  for (; written_ < end; ++written_) {
    const Cell cell = cells[written_];
    if (cell.typed) {
      out_.Append(Cp437Glyph(cell.byte));
    } else {
      out_.Append(static_cast<char>(cell.byte));
    }
  }
}

void StreamScreen::Clear() {
  if (!AtLineStart()) EndLine();
}

void StreamScreen::EndLine() {
  WriteCells(line_.Size());
  out_.Append('\n');
  line_.Clear();
  written_ = 0;
}

void StreamScreen::Flush() {
  std::size_t programText = written_;
  const auto& cells = line_.Cells();
  while (programText < cells.size() && !cells[programText].typed) ++programText;
  WriteCells(programText);
  out_.Flush();
}

void StreamScreen::EndLineForMessage() {
  if (!AtLineStart()) EndLine();
  out_.Flush();
}

void StreamScreen::Finish() {
  if (!AtLineStart()) EndLine();
  out_.Close();
}

}  // namespace zquad
