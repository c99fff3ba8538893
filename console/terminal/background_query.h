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

// The question for the background and the device attributes, as the
// terminal in front gets it: tmux passes it on where its allow-passthrough
// option is on (and answers the plain question itself where its window has
// a background of its own), GNU screen passes it on as it is; either answers
// the attributes itself at once, which would end the wait before the
// terminal's answer, so they are only asked through it.
std::string BackgroundQuestion(bool insideTmux, bool insideScreen);
// Asks the terminal (in raw mode) and reads the answers for at most 200 ms,
// or until the device attributes arrive.
TerminalAnswers AskBackground(int keyboardFd, int screenFd, std::string_view question);

}  // namespace zquad
