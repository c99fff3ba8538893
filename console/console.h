#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/key_codes.h"

namespace zquad {

// A line of input that keys came from: only input read in lines (a file or a
// pipe) has them.
struct InputLine {
  long number = 0;  // counted from 1
  // Its bytes before the line end, up to one byte more than an entry holds,
  // so that a longer line never equals an entry.
  std::string_view bytes;
};

// Why keys stopped coming.
struct InputEnd {
  enum class Kind { kNotEnded, kEnded, kHungUp, kFailed };
  Kind kind = Kind::kNotEnded;
  int error = 0;  // errno of a failed read
};

// Where keys come from: a terminal, a console, a file or pipe, or a test's script.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Waits for the next key; nothing once the input has ended or failed.
  virtual std::optional<Key> NextKey() = 0;
  // Whether the next key is at hand, so that reading it does not wait.
  virtual bool KeyReady() = 0;
  // The key that answers the final prompt. Input in lines answers it with a
  // whole line, which its first byte decides.
  virtual std::optional<Key> NextAnswer() { return NextKey(); }
  // The line the last key came from, for input in lines; nothing for other
  // input. It stays valid until the next key is read.
  virtual const InputLine* LastLine() const { return nullptr; }
  virtual InputEnd End() const = 0;
  // Input in lines may show the rest of the current line at once, when all
  // of it is at hand up to its line end and each of its bytes is a key of
  // its own, its character code: the bytes without the line end.
  virtual std::optional<std::string_view> LineAtHand() { return std::nullopt; }
  // Takes the line LineAtHand has just shown, as its keys and the Enter of
  // its line end would be taken.
  virtual void TakeLine() {}
};

// From `at` on, a block of text is shown in `colour`.
struct ColourChange {
  std::size_t at = 0;
  std::uint8_t colour = 0;
};

// Where the dialogue's text goes: a terminal, a console, a file or pipe, or
// a recording. Each keeps the line the cursor is on, so that moving back and
// erasing are done on the line, whatever the width of the screen.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void Clear() = 0;
  // Foreground colour (bits 0-3) and blink (bit 7) of the 16-colour palette.
  virtual void SetColour(std::uint8_t colour) = 0;
  // The program's own text: printable ASCII.
  virtual void Write(std::string_view text) = 0;
  // Bytes the user typed, shown as the console's glyphs at the cursor, over
  // what stands there.
  virtual void Echo(std::string_view typed) = 0;
  // The cursor one character back, across the start of a row.
  virtual void MoveBack() = 0;
  // The last character of the line is erased; the cursor stands in its place.
  virtual void EraseLast() = 0;
  virtual void EndLine() = 0;
  // The program's text, then its line end: Write, then EndLine.
  virtual void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // Whole lines of the program's text, each ended by '\n', with the colours
  // their parts are shown in, as SetColour, Write and WriteLine would show
  // them piece by piece.
  virtual void WriteBlock(std::string_view text, std::span<const ColourChange> colours);
  // A line typed whole, then its end: Echo, then EndLine.
  virtual void EchoLine(std::string_view typed) {
    if (!typed.empty()) Echo(typed);
    EndLine();
  }
  // Whether an entry is being typed, which a redraw of the screen shows again.
  virtual void SetEditing(bool) {}
  // Everything written so far reaches the screen.
  virtual void Flush() = 0;
  // A message on standard error is about to follow: the current line is ended
  // and everything is on the screen first.
  virtual void EndLineForMessage() = 0;
  // errno of the first write that failed; nothing more is written after it.
  virtual std::optional<int> Failure() const { return std::nullopt; }
};

// Standard error, or a test's recording of it.
class MessageOutput {
 public:
  virtual ~MessageOutput() = default;
  virtual void WriteMessage(std::string_view line) = 0;
};

// One solved equation as the screen shows it, for output as data: every text
// is the one the screen shows, so that the two never disagree.
struct EquationResult {
  std::string a, b, c;                // the entries as the line editor kept them
  std::optional<std::string> delta;   // nothing when Delta may not be shown
  int solutions = 0;                  // 2; 1 for one (double) root; 0 out of range
  std::optional<std::string> z1, z2;  // both hold a double root; nothing out of range
};

// Where solved equations go as data lines, beside the screen.
class ResultOutput {
 public:
  virtual ~ResultOutput() = default;
  virtual void WriteResult(const EquationResult& result) = 0;
  // Everything written so far reaches its reader.
  virtual void Flush() = 0;
  // errno of the first write that failed; nothing more is written after it.
  virtual std::optional<int> Failure() const = 0;
};

// What became of an entry the line editor returned; kUnfinished for a last
// line that the input ended in before the editor gave it back.
enum class EntryVerdict { kAccepted, kMalformed, kZero, kUnfinished };

// How the keys stopped coming, as far as the console knows it.
struct ConsoleEnd {
  enum class Kind { kEnded, kHungUp, kInputFailed, kOutputFailed };
  Kind kind = Kind::kEnded;
  int error = 0;
};

// The console the dialogue runs on; it holds the console's whole state, so
// the dialogue runs alike on a terminal, a pipe and a scripted test console.
class Console {
 public:
  Console(KeyInput& keys, ScreenOutput& screen, MessageOutput& messages)
      : keys_(keys), screen_(screen), messages_(messages) {}
  // Solved equations go to results as well, as data lines.
  Console(KeyInput& keys, ScreenOutput& screen, MessageOutput& messages, ResultOutput* results)
      : keys_(keys), screen_(screen), messages_(messages), results_(results) {}

  void ClearScreen() { screen_.Clear(); }
  void SetTextColour(std::uint8_t colour) { screen_.SetColour(colour); }
  void WriteText(std::string_view text) { screen_.Write(text); }
  void WriteLine(std::string_view text) { screen_.WriteLine(text); }
  void WriteBlock(std::string_view text, std::span<const ColourChange> colours) { screen_.WriteBlock(text, colours); }
  void EchoText(std::string_view typed) { screen_.Echo(typed); }
  void EchoLine(std::string_view typed) { screen_.EchoLine(typed); }
  void MoveBack() { screen_.MoveBack(); }
  void EraseLast() { screen_.EraseLast(); }
  void SetEditing(bool editing) { screen_.SetEditing(editing); }

  // A character code, or 0 followed on the next call by the extended key's
  // second code; nothing once the input has ended or a write has failed.
  std::optional<std::uint8_t> ReadKey();
  // The same for the key that answers the final prompt; input in lines names
  // an answer line that is not empty.
  std::optional<std::uint8_t> ReadAnswerKey();
  // The rest of the current line, when the next keys are all of it as
  // character codes and then Enter, and ReadKey would give them without a
  // wait; the line editor may then take them at once with TakeLine. Keys at
  // hand are read without a flush; after a failed write the keys are taken
  // one by one, which ends the dialogue at once. Defined here, so that the
  // line is handed on in registers rather than copied through memory.
  std::optional<std::string_view> LineAtHand() {
    if (pendingExtended_ || WriteFailed()) return std::nullopt;
    return keys_.LineAtHand();
  }
  void TakeLine() { keys_.TakeLine(); }

  // Input in lines names each line that the dialogue did not take as written.
  void ReportEntry(std::string_view name, std::string_view kept, EntryVerdict verdict);
  // A solved equation, for a console that writes results as data.
  void ReportEquation(const EquationResult& result);
  // Whether solved equations go anywhere as data.
  bool ReportsEquations() const { return results_ != nullptr; }
  // A line on standard error, after the screen's current line has ended.
  void WriteError(std::string_view message);
  int Warnings() const { return warnings_; }
  ConsoleEnd End() const;

 private:
  std::optional<std::uint8_t> Deliver(std::optional<Key> key);
  // Asked before every key: the two answers are tested where they are
  // returned, never merged through memory.
  bool WriteFailed() const { return (results_ && results_->Failure()) || screen_.Failure(); }
  std::optional<int> OutputFailure() const;
  void FlushOutput();
  bool ReadyToWait();
  const InputLine* LineToReport();
  void Warn(long line, std::string_view what);

  KeyInput& keys_;
  ScreenOutput& screen_;
  MessageOutput& messages_;
  ResultOutput* results_ = nullptr;
  std::optional<std::uint8_t> pendingExtended_;
  int warnings_ = 0;
  long reportedLine_ = 0;  // each line is named once at most
};

}  // namespace zquad
