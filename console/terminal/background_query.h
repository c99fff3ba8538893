#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/colours.h"

namespace zquad {

// The terminal's answers to the background question, taken out of the bytes
// that came from the keyboard meanwhile.
struct TerminalAnswers {
  std::optional<Rgb> background;  // from the OSC 11 answer
  bool deviceAttributes = false;  // the answer that ends the wait came
  std::string typed;              // every other byte, in order
};

// Separates answers from keys. An answer not yet complete at the end of the
// bytes stays with them: the key decoder reads it to its end as an answer,
// so that no byte of it ever reaches an entry.
TerminalAnswers SeparateAnswers(std::string_view bytes);

// Asks the terminal (in raw mode) for its background and reads the answers
// for at most 200 ms, or until the device attributes arrive.
TerminalAnswers AskBackground(int keyboardFd, int screenFd);

}  // namespace zquad
