#include "console/stream/stream_screen.h"

#include "console/glyphs.h"

namespace zquad {

namespace {
bool NeedsGlyph(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte >= 127;
}
}  // namespace

// Text at the end of the line, the usual case, is appended whole.
void StreamScreen::Put(std::string_view bytes, bool typed) {
  if (typed) {
    for (const char c : bytes) glyphs_ = glyphs_ || NeedsGlyph(c);
  }
  if (cursor_ == bytes_.size()) {
    bytes_.append(bytes);
    typed_.append(bytes.size(), typed ? '\1' : '\0');
    cursor_ = bytes_.size();
    return;
  }
  for (const char c : bytes) {
    if (cursor_ < bytes_.size()) {
      bytes_[cursor_] = c;
      typed_[cursor_] = typed ? '\1' : '\0';
    } else {
      bytes_.push_back(c);
      typed_.push_back(typed ? '\1' : '\0');
    }
    ++cursor_;
  }
}

void StreamScreen::EraseLast() {
  if (bytes_.empty() || cursor_ != bytes_.size()) return;
  bytes_.pop_back();
  typed_.pop_back();
  --cursor_;
}

void StreamScreen::WriteCells(std::size_t end) {
  if (!glyphs_) {
    out_.Append(std::string_view(bytes_).substr(written_, end - written_));
    written_ = end;
    return;
  }
  for (; written_ < end; ++written_) {
    const char c = bytes_[written_];
    if (typed_[written_] != '\0' && NeedsGlyph(c)) {
      out_.Append(Cp437Glyph(static_cast<std::uint8_t>(c)));
    } else {
      out_.Append(c);
    }
  }
}

void StreamScreen::Clear() {
  if (!AtLineStart()) EndLine();
}

void StreamScreen::EndLine() {
  WriteCells(bytes_.size());
  out_.Append('\n');
  bytes_.clear();
  typed_.clear();
  glyphs_ = false;
  cursor_ = 0;
  written_ = 0;
}

void StreamScreen::Flush() {
  std::size_t programText = written_;
  while (programText < bytes_.size() && typed_[programText] == '\0') ++programText;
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
