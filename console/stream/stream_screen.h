#pragma once

#include <string>
#include "console/screen_output.h"

#include "console/io/output_buffer.h"

namespace zquad {

// Output to a file or a pipe: plain UTF-8 text, line by line, as a screen
// would show it. Erasures and moves are applied to a line before it is
// written, typed control bytes and bytes from 128 up appear as their glyphs,
// LF is the only control byte, and the last line ends with LF.
class StreamScreen final : public ScreenOutput {
 public:
  // messagesShareFile: standard error leads where fd does, so that what is
  // written before a message must go out before it; elsewhere the order
  // between the two shows nowhere, and the output waits for its buffer.
  // messagesFirst as for OutputBuffer.
  explicit StreamScreen(int fd, bool messagesShareFile = true, HeldOutput* messagesFirst = nullptr)
      : messagesShareFile_(messagesShareFile), out_(fd, messagesFirst) {}
  ~StreamScreen() override { Finish(); }

  // Clearing only ends the current line, so that every pass stays readable.
  void ClearScreen() override;
  void SetTextColour(std::uint8_t) override {}
  // The program's text after what is out already, the usual case, goes
  // straight out: nothing can change it any more.
  void WriteText(std::string_view text) override {
    if (text.empty()) return;
    if (AtOutputEnd()) {
      out_.Append(text);
      written_ += text.size();
      cursor_ = written_;
      return;
    }
    Put(text, false);
  }
  void Echo(std::string_view typed) override { Put(typed, true); }
  void MoveBack() override {
    if (cursor_ > 0) --cursor_;
  }
  void EraseLast() override;
  void EndLine() override;
  void EchoLine(std::string_view typed) override;
  void WriteLine(std::string_view text) override;
  void WriteBlock(std::string_view text, std::span<const ColourChange> colours) override;
  // What a reader waits for (a prompt) is written; typed text, which may yet
  // be edited, waits for its line end.
  void Flush() override;
  void EndLineForMessage() override;
  std::optional<int> Failure() const override { return out_.Failure(); }
  // Ends the last line, and closes the output.
  void Finish();

 private:
  void Put(std::string_view bytes, bool typed);
  void WriteHeld(std::size_t count);
  bool AtLineStart() const { return written_ == 0 && held_.empty(); }
  // Whether text at the cursor goes out behind what is out already.
  bool AtOutputEnd() const { return held_.empty() && cursor_ == written_; }
  void EndWrittenLine();
  // A new line starts behind everything that is out.
  void StartLine();

  // The columns of the line that are out already come first; the rest of
  // the line is held, a byte a column, with which of its columns were typed
  // and whether any of those needs a glyph. Only typed text is ever changed
  // again, so the program's text before it goes out at once.
  std::size_t written_ = 0;
  std::string held_;
  std::string typed_;
  bool glyphs_ = false;
  std::size_t cursor_ = 0;  // a column of the whole line
  bool messagesShareFile_;
  OutputBuffer out_;
};

}  // namespace zquad
