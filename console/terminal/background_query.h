#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/colours.h"

namespace zquad {

// The terminal's answers to the background question, taken out of the bytes
// that came from the keyboard meanwhile.
struct TerminalAnswers {
  std::optional<Rgb> background;  // from the first OSC 11 answer
  int deviceAttributes = 0;       // how many answers of the attributes came
  std::string typed;              // every other byte, in order
};

// Separates answers from keys. An answer not yet complete at the end of the
// bytes stays with them: the key decoder reads it to its end as an answer,
// so that no byte of it ever reaches an entry.
TerminalAnswers SeparateAnswers(std::string_view bytes);

// The question for the background and the device attributes, as the
// terminal in front gets it, and how many answers of the attributes end the
// wait. tmux answers the plain question itself at once (the background only
// where its window has one of its own), and passes on the question wrapped
// for it where its allow-passthrough option is on: the terminal behind it
// answers a round trip later. GNU screen passes on its DCS string and is
// asked nothing itself, since its own answer would come first.
struct BackgroundQuestion {
  std::string bytes;
  int attributeAnswers = 1;
};
BackgroundQuestion QuestionFor(bool insideTmux, bool insideScreen);

// Asks the terminal (in raw mode) and reads the answers until every answer
// of the attributes has come, for at most 200 ms, and at most 50 ms past the
// first of them: what tmux does not pass on never comes.
TerminalAnswers AskBackground(int keyboardFd, int screenFd, const BackgroundQuestion& question);

}  // namespace zquad
