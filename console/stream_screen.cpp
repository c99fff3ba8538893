#include "console/stream_screen.h"

namespace zquad {

StreamScreen::~StreamScreen() {
  if (!out_.AtLineStart()) EndLine();
  out_.Flush();
}

void StreamScreen::Clear() {
  if (!out_.AtLineStart()) EndLine();
}

void StreamScreen::WriteError(std::string_view message) {
  out_.Flush();
  WriteToStandardError(message);
}

}  // namespace zquad
