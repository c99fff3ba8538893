#include "console/screen_output.h"

namespace zquad {

// Each piece ends at a line end or a colour change, whichever comes first.
void ScreenOutput::WriteBlock(std::string_view text, std::span<const ColourChange> colours) {
  std::size_t pos = 0;
  auto change = colours.begin();
  for (;;) {
    for (; change != colours.end() && change->at <= pos; ++change) SetTextColour(change->colour);
    const std::size_t nextChange = change == colours.end() ? text.size() : change->at;
    const std::size_t lineEnd = text.find('\n', pos);
    if (lineEnd < nextChange) {
      WriteLine(text.substr(pos, lineEnd - pos));
      pos = lineEnd + 1;
    } else if (pos < text.size()) {
      WriteText(text.substr(pos, nextChange - pos));
      pos = nextChange;
    } else {
      return;
    }
  }
}

}  // namespace zquad
