// The line editor on a terminal screen, fed into a strict terminal model that
// never moves BS up a row: the screen must show exactly the entry and its
// insertion point at every width, however the terminal wraps.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "console/glyphs.h"
#include "console/line_editor.h"
#include "console/terminal/terminal_screen.h"
#include "pipe_reader.h"
#include "scripted_console.h"
#include "strict_terminal.h"

namespace zquad {
namespace {

using testing::PipeReader;
using testing::RecordingMessages;
using testing::StrictTerminal;
using Wrap = StrictTerminal::Wrap;

constexpr std::string_view kPrompt = "  b ? ";
constexpr std::uint8_t kBackspace = 8, kEsc = 27;
constexpr std::uint8_t kHome = 71, kLeft = 75, kRight = 77, kEnd = 79;

// Keys, with pauses at which the test looks at the terminal. Before a pause
// the console flushes, as it does before every wait for a key.
class PausingKeys : public KeyInput {
 public:
  using Pause = std::function<void()>;
  void Type(std::string_view text) {
    for (const char c : text) steps_.push_back({Key{static_cast<std::uint8_t>(c), false}, nullptr});
  }
  void Press(std::uint8_t code, int times = 1) {
    for (int i = 0; i < times; ++i) steps_.push_back({Key{code, false}, nullptr});
  }
  void PressExtended(std::uint8_t code, int times = 1) {
    for (int i = 0; i < times; ++i) steps_.push_back({Key{code, true}, nullptr});
  }
  void Then(Pause pause) { steps_.push_back({{}, std::move(pause)}); }

  std::optional<Key> NextKey() override {
    while (!steps_.empty()) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      if (!step.pause) return step.key;
      step.pause();
    }
    return std::nullopt;
  }
  bool KeyReady() override { return !steps_.empty() && !steps_.front().pause; }
  InputEnd End() const override { return {InputEnd::Kind::kEnded, 0}; }

 private:
  struct Step {
    Key key;
    Pause pause;
  };
  std::deque<Step> steps_;
};

class TerminalEdit {
 public:
  TerminalEdit(int width, int height, Wrap wrap, int linesBefore = 0)
      : terminal_(width, height, wrap), console_(keys, screen_, messages_) {
    for (int i = 0; i < linesBefore; ++i) console_.Screen().WriteLine("");
    startRow_ = std::min(linesBefore, height - 1);
    console_.Screen().WriteText(kPrompt);
  }

  std::optional<std::string> Run() {
    keys.Press(13);  // Enter
    return testing::ReadLineOrNothing(console_);
  }

  // The rows from the line's start show the prompt and the entry, nothing
  // after it, and the cursor stands at the insertion point.
  void ExpectShows(const std::string& entry, std::size_t point, const char* where) {
    Feed();
    SCOPED_TRACE(std::string(where) + " at width " + std::to_string(terminal_.Width()));
    const std::string line = std::string(kPrompt) + entry;
    const int width = terminal_.Width();
    const int first = LineStartRow();
    ASSERT_GE(first, 0) << "the line's start left the screen";
    const int rows = static_cast<int>(line.size()) / width + 1;
    for (int r = 0; r < rows && first + r < terminal_.Height(); ++r) {
      const std::size_t from = static_cast<std::size_t>(r * width);
      std::string expected = from < line.size() ? line.substr(from, width) : "";
      expected.resize(width, ' ');
      EXPECT_EQ(terminal_.Row(first + r), expected) << "row " << r;
    }
    for (int r = first + rows; r < terminal_.Height(); ++r) {
      EXPECT_EQ(terminal_.Row(r), std::string(width, ' ')) << "below the line, row " << r;
    }
    const std::size_t cursor = kPrompt.size() + point;
    EXPECT_EQ(terminal_.CursorRow(), first + static_cast<int>(cursor / width));
    EXPECT_EQ(terminal_.CursorColumn(), static_cast<int>(cursor % width));
  }

  void Resize(int width) {
    Feed();
    terminal_.Resize(width);
    screen_.Resized(width);
    redrawn_ = true;
  }

  PausingKeys keys;

 private:
  void Feed() { terminal_.Feed(pipe_.Written()); }
  // After a redraw the line starts on the last row that begins with the prompt.
  int LineStartRow() const {
    if (!redrawn_) return startRow_ - terminal_.Scrolled();
    for (int r = terminal_.Height() - 1; r >= 0; --r) {
      if (terminal_.Row(r).rfind(kPrompt, 0) == 0) return r;
    }
    return -1;
  }

  PipeReader pipe_;
  StrictTerminal terminal_;
  TerminalScreen screen_{[this] {
    TerminalScreen::Options options;
    options.fd = pipe_.WriteEnd();
    options.width = terminal_.Width();
    return options;
  }()};
  RecordingMessages messages_;
  Console console_;
  int startRow_ = 0;
  bool redrawn_ = false;
};

std::string Digits(std::size_t n) {
  std::string digits;
  for (std::size_t i = 0; i < n; ++i) digits += static_cast<char>('0' + (i + 1) % 10);
  return digits;
}

struct Layout {
  int width;
  Wrap wrap;
};

class AtEveryWidth : public ::testing::TestWithParam<Layout> {};

INSTANTIATE_TEST_SUITE_P(Terminals, AtEveryWidth,
                         ::testing::Values(Layout{8, Wrap::kImmediate}, Layout{8, Wrap::kDeferred},
                                           Layout{13, Wrap::kImmediate}, Layout{13, Wrap::kDeferred},
                                           Layout{80, Wrap::kImmediate}, Layout{80, Wrap::kDeferred}));

TEST_P(AtEveryWidth, EntryThatFillsARowThenBackspace) {
  const auto [width, wrap] = GetParam();
  TerminalEdit edit(width, 40, wrap);
  const std::string full = Digits(width - kPrompt.size());
  edit.keys.Type(full);
  edit.keys.Then([&] { edit.ExpectShows(full, full.size(), "a full row"); });
  edit.keys.Press(kBackspace);
  edit.keys.Then([&] { edit.ExpectShows(full.substr(0, full.size() - 1), full.size() - 1, "after Backspace"); });
  EXPECT_EQ(edit.Run(), full.substr(0, full.size() - 1));
}

TEST_P(AtEveryWidth, WrappedEntryErasedBackAcrossTheWrap) {
  const auto [width, wrap] = GetParam();
  TerminalEdit edit(width, 40, wrap);
  const std::string typed = Digits(2 * width + 3);
  const std::size_t kept = typed.size() - (width + 5);
  edit.keys.Type(typed);
  edit.keys.Press(kBackspace, width + 5);
  edit.keys.Then([&] { edit.ExpectShows(typed.substr(0, kept), kept, "erased across the wrap"); });
  edit.keys.Press(kEsc);
  edit.keys.Then([&] { edit.ExpectShows("", 0, "after ESC"); });
  EXPECT_EQ(edit.Run(), "");
}

TEST_P(AtEveryWidth, HomeEndLeftRightAcrossRowsWithOverwrites) {
  const auto [width, wrap] = GetParam();
  TerminalEdit edit(width, 40, wrap);
  std::string text = Digits(3 * width - 2);  // over three rows with the prompt
  edit.keys.Type(text);
  edit.keys.PressExtended(kHome);
  edit.keys.Then([&] { edit.ExpectShows(text, 0, "Home"); });
  edit.keys.Type("x");
  edit.keys.PressExtended(kRight, width);
  edit.keys.Type("y");
  const std::size_t y = 1 + width;
  edit.keys.Then([&] {
    text[0] = 'x';
    text[y] = 'y';
    edit.ExpectShows(text, y + 1, "Right across a row, then an overwrite");
  });
  edit.keys.PressExtended(kEnd);
  edit.keys.Then([&] { edit.ExpectShows(text, text.size(), "End"); });
  edit.keys.PressExtended(kLeft, width + 1);
  edit.keys.Type("z");
  const std::size_t z = text.size() - (width + 1);
  edit.keys.Then([&] {
    text[z] = 'z';
    edit.ExpectShows(text, z + 1, "Left across a row, then an overwrite");
  });
  const std::optional<std::string> entered = edit.Run();
  EXPECT_EQ(entered, text);
}

TEST(TerminalEdit, LongestEntryAtWidthEight) {
  for (const Wrap wrap : {Wrap::kImmediate, Wrap::kDeferred}) {
    TerminalEdit edit(8, 40, wrap);
    std::string text = Digits(260);
    edit.keys.Type(text);
    text.resize(254);
    edit.keys.Then([&] { edit.ExpectShows(text, 254, "254 bytes"); });
    edit.keys.PressExtended(kHome);
    edit.keys.Type("9");
    edit.keys.PressExtended(kEnd);
    edit.keys.Press(kBackspace);
    edit.keys.Then([&] {
      text[0] = '9';
      text.pop_back();
      edit.ExpectShows(text, 253, "Home, an overwrite, End and Backspace");
    });
    EXPECT_EQ(edit.Run(), text);
  }
}

TEST(TerminalEdit, EntryAtTheBottomRowScrolls) {
  for (const Wrap wrap : {Wrap::kImmediate, Wrap::kDeferred}) {
    TerminalEdit edit(13, 6, wrap, 5);
    std::string text = Digits(2 * 13 + 1);
    edit.keys.Type(text);
    edit.keys.Then([&] { edit.ExpectShows(text, text.size(), "scrolled"); });
    edit.keys.Press(kBackspace, 14);
    edit.keys.PressExtended(kHome);
    edit.keys.Type("q");
    edit.keys.Then([&] {
      text.resize(text.size() - 14);
      text[0] = 'q';
      edit.ExpectShows(text, 1, "erased back and Home");
    });
    EXPECT_EQ(edit.Run(), text);
  }
}

TEST(TerminalEdit, ResizeInMidEntryRedrawsThenEdits) {
  for (const Wrap wrap : {Wrap::kImmediate, Wrap::kDeferred}) {
    TerminalEdit edit(80, 30, wrap);
    std::string text = Digits(30);
    edit.keys.Type(text);
    edit.keys.Then([&] {
      edit.Resize(21);
      edit.ExpectShows(text, 30, "narrowed to 21");
    });
    edit.keys.Press(kBackspace, 3);
    edit.keys.PressExtended(kHome);
    edit.keys.Type("9");
    edit.keys.Then([&] {
      text.resize(27);
      text[0] = '9';
      edit.ExpectShows(text, 1, "edited after narrowing");
      edit.Resize(31);
      edit.ExpectShows(text, 1, "widened to 31");
    });
    edit.keys.PressExtended(kEnd);
    edit.keys.Type("77");
    edit.keys.Then([&] {
      text += "77";
      edit.ExpectShows(text, text.size(), "typed after widening");
    });
    EXPECT_EQ(edit.Run(), text);
  }
}

}  // namespace
}  // namespace zquad
