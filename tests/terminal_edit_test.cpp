// The line editor on a terminal screen, fed into a strict terminal model that
// never moves BS up a row: the screen must show exactly the entry and its
// insertion point at every width, however the terminal wraps.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "console/byte_source.h"
#include "console/dialogue.h"
#include "console/glyphs.h"
#include "console/key_decoder.h"
#include "console/terminal/terminal_screen.h"
#include "console/typed_entries.h"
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
  RunEnd End() const override { return {RunEnd::How::kEndOfInput}; }

 private:
  struct Step {
    Key key;
    Pause pause;
  };
  std::deque<Step> steps_;
};

class TerminalEdit {
 public:
  // escapes false: a terminal without cursor moves (TERM=dumb).
  TerminalEdit(int width, int height, Wrap wrap, int linesBefore = 0, bool escapes = true)
      : terminal_(width, height, wrap), escapes_(escapes), console_(entries_, output_) {
    for (int i = 0; i < linesBefore; ++i) console_.Screen().WriteLine("");
    startRow_ = std::min(linesBefore, height - 1);
    console_.Screen().WriteText(kPrompt);
  }

  std::optional<std::string> Run() {
    keys.Press(13);  // Enter
    return testing::ReadLineOrNothing(console_);
  }

  // The rows from the line's start show the prompt and the entry, nothing
  // after it, and the cursor stands at the insertion point. Where the line
  // was drawn again from its start (a fresh copy without cursor moves, or
  // from the window's top) the text after the cursor may still miss its end
  // on each row: it is written as the cursor passes it.
  void ExpectShows(const std::string& entry, std::size_t point, const char* where) {
    Feed();
    SCOPED_TRACE(std::string(where) + " at width " + std::to_string(terminal_.Width()));
    const std::string line = std::string(kPrompt) + entry;
    const int width = terminal_.Width();
    const std::size_t cursor = kPrompt.size() + point;
    const int first = LineStartRow(static_cast<int>(cursor / width));
    const int rows = static_cast<int>(line.size()) / width + 1;
    const int cursorRow = static_cast<int>(cursor / width);
    for (int r = std::max(0, -first); r < rows && first + r < terminal_.Height(); ++r) {
      const std::size_t from = static_cast<std::size_t>(r * width);
      std::string expected = from < line.size() ? line.substr(from, width) : "";
      expected.resize(width, ' ');
      const std::string shown = terminal_.Row(first + r);
      if (partial_ && r >= cursorRow) {
        std::size_t blankFrom = shown.find_last_not_of(' ') + 1;
        if (r == cursorRow) blankFrom = std::max(blankFrom, cursor % width);
        EXPECT_EQ(shown.substr(0, blankFrom), expected.substr(0, blankFrom)) << "row " << r;
      } else {
        EXPECT_EQ(shown, expected) << "row " << r;
      }
    }
    for (int r = std::max(0, first + rows); r < terminal_.Height(); ++r) {
      EXPECT_EQ(terminal_.Row(r), std::string(width, ' ')) << "below the line, row " << r;
    }
    EXPECT_EQ(terminal_.CursorRow(), first + cursorRow);
    EXPECT_EQ(terminal_.CursorColumn(), static_cast<int>(cursor % width));
  }

  // The line may be drawn again from its start from here on.
  void MayRedraw() {
    redrawn_ = true;
    partial_ = true;
  }

  void Resize(int width) {
    Feed();
    terminal_.Resize(width);
    screen_.Resized(width, terminal_.Height());
    redrawn_ = true;
  }

  PausingKeys keys;

 private:
  void Feed() { terminal_.Feed(pipe_.Written()); }
  // After a redraw the line starts on the last row that begins with the
  // prompt; of one taller than the window, whose prompt has scrolled away,
  // the rows are looked at around the cursor's.
  int LineStartRow(int cursorRow) const {
    if (!redrawn_) return startRow_ - terminal_.Scrolled();
    for (int r = terminal_.Height() - 1; r >= 0; --r) {
      if (terminal_.Row(r).rfind(kPrompt, 0) == 0) return r;
    }
    return terminal_.CursorRow() - cursorRow;
  }

  PipeReader pipe_;
  StrictTerminal terminal_;
  bool escapes_;
  TerminalScreen screen_{[this] {
    TerminalScreen::Options options;
    options.fd = pipe_.WriteEnd();
    options.width = terminal_.Width();
    options.height = terminal_.Height();
    if (!escapes_) options.escapes = nullptr;
    return options;
  }()};
  RecordingMessages messages_;
  TypedEntries entries_{keys};
  ConsoleOutput output_{screen_, messages_};
  Console console_;
  int startRow_ = 0;
  bool redrawn_ = false;
  bool partial_ = false;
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

// From one column on; at one column only a terminal that wraps when the next
// glyph comes (as every terminal checked does) leaves the cursor where the
// screen can know it after the last column.
INSTANTIATE_TEST_SUITE_P(
    Terminals, AtEveryWidth,
    ::testing::Values(Layout{1, Wrap::kDeferred}, Layout{2, Wrap::kImmediate}, Layout{2, Wrap::kDeferred},
                      Layout{3, Wrap::kImmediate}, Layout{3, Wrap::kDeferred}, Layout{4, Wrap::kDeferred},
                      Layout{5, Wrap::kImmediate}, Layout{5, Wrap::kDeferred}, Layout{6, Wrap::kImmediate},
                      Layout{6, Wrap::kDeferred}, Layout{7, Wrap::kImmediate}, Layout{7, Wrap::kDeferred},
                      Layout{8, Wrap::kImmediate}, Layout{8, Wrap::kDeferred}, Layout{13, Wrap::kImmediate},
                      Layout{13, Wrap::kDeferred}, Layout{80, Wrap::kImmediate}, Layout{80, Wrap::kDeferred}));

TEST_P(AtEveryWidth, EntryThatFillsARowThenBackspace) {
  const auto [width, wrap] = GetParam();
  TerminalEdit edit(width, 40, wrap);
  // The prompt and the entry end exactly at the end of a row.
  const std::size_t cells = (kPrompt.size() + width) / width * width;
  const std::string full = Digits(cells - kPrompt.size());
  edit.keys.Type(full);
  edit.keys.Then([&] { edit.ExpectShows(full, full.size(), "a full row"); });
  edit.keys.Press(kBackspace);
  edit.keys.Then([&] { edit.ExpectShows(full.substr(0, full.size() - 1), full.size() - 1, "after Backspace"); });
  EXPECT_EQ(edit.Run(), full.substr(0, full.size() - 1));
}

TEST_P(AtEveryWidth, WrappedEntryErasedBackAcrossTheWrap) {
  const auto [width, wrap] = GetParam();
  TerminalEdit edit(width, 40, wrap);
  const std::string typed = Digits(2 * width + 8);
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
  std::string text = Digits(std::max(3 * width - 2, 2 * width + 4));  // over three rows with the prompt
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

// The cases found at terminals narrower, shorter or plainer than the line,
// each as its keys and the entry they leave, looked at after every step.
TEST(TerminalEdit, NarrowWindowsFollowEveryEdit) {
  for (const Wrap wrap : {Wrap::kImmediate, Wrap::kDeferred}) {
    for (const int width : {2, 3, 4, 5, 6, 7}) {
      TerminalEdit edit(width, 40, wrap);
      edit.keys.Type("123456");
      edit.keys.PressExtended(kHome);
      edit.keys.Type("9");
      edit.keys.Then([&] { edit.ExpectShows("923456", 1, "Home and 9"); });
      edit.keys.PressExtended(kEnd);
      edit.keys.PressExtended(kLeft, 3);
      edit.keys.Type("7");
      edit.keys.Then([&] { edit.ExpectShows("923756", 4, "End, Left three times and 7"); });
      EXPECT_EQ(edit.Run(), "923756");
    }
  }
}

// Without cursor moves BS stops at the row's start: a move up a row draws
// the prompt and the entry again on a fresh row, so that the last copy on
// the screen is the entry as it stands.
TEST(TerminalEdit, WithoutCursorMovesAFreshCopyForEveryMoveUp) {
  for (const Wrap wrap : {Wrap::kImmediate, Wrap::kDeferred}) {
    TerminalEdit edit(20, 40, wrap, 0, false);
    edit.MayRedraw();
    std::string text = Digits(26);
    edit.keys.Type(text);
    edit.keys.PressExtended(kHome);
    edit.keys.Type("9");
    edit.keys.Then([&] {
      text[0] = '9';
      edit.ExpectShows(text, 1, "Home and an overwrite");
    });
    edit.keys.PressExtended(kEnd);
    edit.keys.Press(kBackspace);
    edit.keys.Type("8");
    edit.keys.Then([&] {
      text.back() = '8';
      edit.ExpectShows(text, text.size(), "End, Backspace and 8");
    });
    edit.keys.PressExtended(kLeft, 12);
    edit.keys.Type("x");
    edit.keys.Then([&] {
      text[text.size() - 12] = 'x';
      edit.ExpectShows(text, text.size() - 11, "Left across the wrap and x");
    });
    edit.keys.Press(kBackspace, 30);  // at the end only: nothing happens
    edit.keys.PressExtended(kEnd);
    edit.keys.Press(kBackspace, 12);
    edit.keys.Then([&] {
      text.resize(text.size() - 12);
      edit.ExpectShows(text, text.size(), "erased back across the wrap");
    });
    EXPECT_EQ(edit.Run(), text);
  }
}

// An entry with more rows than the window: a move to a row above the
// window's top draws the line again from the prompt at the top, and the
// rows after it follow as the cursor reaches them.
TEST(TerminalEdit, EntryTallerThanTheWindow) {
  const struct { int width, height; } windows[] = {{20, 10}, {80, 3}, {8, 5}};
  for (const Wrap wrap : {Wrap::kImmediate, Wrap::kDeferred}) {
    for (const auto [width, height] : windows) {
      TerminalEdit edit(width, height, wrap, height - 1);
      edit.MayRedraw();
      std::string text = Digits(254);
      edit.keys.Type(text);
      edit.keys.Then([&] { edit.ExpectShows(text, 254, "typed"); });
      edit.keys.PressExtended(kHome);
      edit.keys.Type("4");
      edit.keys.Then([&] {
        text[0] = '4';
        edit.ExpectShows(text, 1, "Home and an overwrite");
      });
      edit.keys.PressExtended(kRight, 2 * width);
      edit.keys.Type("5");
      edit.keys.Then([&] {
        text[1 + 2 * width] = '5';
        edit.ExpectShows(text, 2 + 2 * width, "two rows down and an overwrite");
      });
      edit.keys.PressExtended(kEnd);
      edit.keys.Press(kBackspace);
      edit.keys.Then([&] {
        text.pop_back();
        edit.ExpectShows(text, 253, "End and Backspace");
      });
      EXPECT_EQ(edit.Run(), text);
    }
  }
}

// A line that exactly fills a row, the final prompt after a resize say:
// however the terminal kept the cursor, the shell starts on a row of its own
// below it.
TEST(TerminalScreenEnd, FinalPromptThatFillsARowAfterAResize) {
  const std::string prompt = "ENTER ESC to terminate the program, any other key for new equation ";
  const struct { int from, to; } resizes[] = {{80, 67}, {80, 40}, {67, 67}, {80, 80}, {60, 67}};
  for (const auto [from, to] : resizes) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " columns");
    PipeReader pipe;
    StrictTerminal terminal(from, 10, Wrap::kDeferred);
    {
      TerminalScreen::Options options;
      options.fd = pipe.WriteEnd();
      options.width = from;
      options.height = 10;
      TerminalScreen screen(options);
      screen.WriteText(prompt);
      screen.Flush();
      terminal.Feed(pipe.Written());
      if (to != from) {
        terminal.Resize(to);
        screen.Resized(to, 10);
      }
    }
    terminal.Feed(pipe.Written() + "$ ");
    // The terminal keeps the rows as they were written (no reflow).
    const int promptRows = static_cast<int>(prompt.size() + from - 1) / from;
    EXPECT_EQ(terminal.CursorRow(), promptRows) << terminal.Row(0);
    EXPECT_EQ(terminal.Row(promptRows).substr(0, 2), "$ ");
    EXPECT_EQ(terminal.Row(0).substr(0, 5), "ENTER");
  }
}

// Keys from a terminal whose last bytes are no key (a paste of a whole
// equation ends with its marker): everything is on the screen before the
// wait for the next key.
TEST(TerminalScreenEnd, PasteOfAWholeEquationIsShownBeforeTheWait) {
  class Bytes : public ByteSource {
   public:
    Bytes(std::string bytes, std::function<void()> atTheWait) : bytes_(std::move(bytes)), atTheWait_(atTheWait) {}
    int Next(int timeoutMs) override {
      if (at_ < bytes_.size()) return static_cast<unsigned char>(bytes_[at_++]);
      if (timeoutMs == kWaitForever && atTheWait_) {
        atTheWait_();
        atTheWait_ = nullptr;
        bytes_ += '\x1b';
        return Next(timeoutMs);
      }
      return timeoutMs == kWaitForever ? kEnded : kTimedOut;
    }
    bool Ready() const override { return at_ < bytes_.size(); }

   private:
    std::string bytes_;
    std::size_t at_ = 0;
    std::function<void()> atTheWait_;
  };
  class Keys : public KeyInput {
   public:
    explicit Keys(ByteSource& bytes) : decoder_(bytes) {}
    std::optional<Key> NextKey() override { return decoder_.Next(); }
    bool KeyReady() override { return decoder_.KeyReady(); }
    RunEnd End() const override { return {RunEnd::How::kHungUp}; }

   private:
    KeyDecoder decoder_;
  };
  PipeReader pipe;
  std::string shownAtTheWait;
  Bytes bytes("\x1b[200~1\r-3\r2\r\x1b[201~", [&] { shownAtTheWait = pipe.Written(); });
  Keys keys(bytes);
  TerminalScreen::Options options;
  options.fd = pipe.WriteEnd();
  TerminalScreen screen(options);
  RecordingMessages messages;
  TypedEntries entries(keys);
  ConsoleOutput output(screen, messages);
  Console console(entries, output);
  EXPECT_EQ(RunProgram(console).how, RunEnd::How::kEscape);
  EXPECT_NE(shownAtTheWait.find("z1 = 1, z2 = 2"), std::string::npos) << shownAtTheWait;
  EXPECT_NE(shownAtTheWait.find("any other key for new equation "), std::string::npos);
}

}  // namespace
}  // namespace zquad
