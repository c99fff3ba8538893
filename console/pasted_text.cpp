#include "console/pasted_text.h"

namespace zquad {

namespace {

// The length of the line end that begins at i (0 where none does), and
// whether it is a CR alone.
std::size_t LineEndAt(std::string_view text, std::size_t i, bool& bareCr) {
  bareCr = false;
  if (text[i] == '\n') return 1;
  if (text[i] != '\r') return 0;
  if (i + 1 < text.size() && text[i + 1] == '\n') return 2;
  bareCr = true;
  return 1;
}

// A text with no line end has nothing doubled; a blank line of CR CR text
// is a run of four.
bool EveryLineEndDoubled(std::string_view text) {
  bool any = false;
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    bool bareCr = false;
    const std::size_t length = LineEndAt(text, i, bareCr);
    if (length == 0) {
      if (run % 2 != 0) return false;
      run = 0;
      ++i;
      continue;
    }
    if (!bareCr) return false;
    any = true;
    ++run;
    i += length;
  }
  return any && run % 2 == 0;
}

}  // namespace

void TurnIntoPastedKeys(std::string& text) {
  const bool doubled = EveryLineEndDoubled(text);
  std::size_t keys = 0;  // written so far, never past what is read
  bool secondOfPair = false;
  for (std::size_t i = 0; i < text.size();) {
    bool bareCr = false;
    const std::size_t length = LineEndAt(text, i, bareCr);
    if (length == 0) {
      text[keys++] = text[i++];
      continue;
    }
    i += length;
    if (doubled) {
      secondOfPair = !secondOfPair;
      if (!secondOfPair) continue;
    }
    text[keys++] = '\r';
  }
  text.resize(keys);
}

}  // namespace zquad
