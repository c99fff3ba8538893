#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/equation_record.h"
#include "console/key_input.h"
#include "console/line_report.h"
#include "console/message_output.h"
#include "console/screen_output.h"

namespace zquad {

// How the keys stopped coming, as far as the console knows it.
struct ConsoleEnd {
  enum class Kind { kEnded, kHungUp, kInputFailed, kOutputFailed };
  Kind kind = Kind::kEnded;
  int error = 0;
};

// The console the dialogue runs on; it holds the console's whole state, so
// the dialogue runs alike on a terminal, a pipe and a scripted test console.
// The dialogue writes to its screen directly; what the console adds is the
// keys' side: the extended key's second code, the flush before every wait,
// and what becomes of the lines and results.
class Console {
 public:
  // Solved equations go to results as well, as data lines, when given.
  Console(KeyInput& keys, ScreenOutput& screen, MessageOutput& messages, ResultOutput* results = nullptr)
      : keys_(keys), screen_(screen), messages_(messages), results_(results) {}

  ScreenOutput& Screen() { return screen_; }

  // A character code, or 0 followed on the next call by the extended key's
  // second code; nothing once the input has ended or a write has failed.
  std::optional<std::uint8_t> ReadKey();
  // The same for the key that answers the final prompt; input in lines names
  // an answer line that is not empty.
  std::optional<std::uint8_t> ReadAnswerKey();
  // The rest of the current line, when the next keys are all of it as
  // printable ASCII codes and then Enter, and ReadKey would give them without
  // a wait; the line editor may then take them at once with TakeReadyLine.
  // Keys at hand are read without a flush; after a failed write the keys are
  // taken one by one, which ends the dialogue at once.
  std::optional<std::string_view> ReadyLine();
  void TakeReadyLine() { keys_.TakeReadyLine(); }

  // Input in lines names each line that the dialogue did not take as written.
  void ReportEntry(std::string_view name, std::string_view kept, EntryVerdict verdict);
  // A solved equation, for a console that writes results as data.
  void ReportEquation(const EquationResult& result);
  // Whether solved equations go anywhere as data.
  bool ReportsEquations() const { return results_ != nullptr; }
  // A line of the input that was not taken as written: counted, and named on
  // standard error.
  void Warn(std::string_view message);
  // A line on standard error, after the screen's current line has ended.
  void WriteError(std::string_view message);
  int Warnings() const { return warnings_; }
  ConsoleEnd End() const;
  // Everything written so far reaches its reader, as before a wait for a key.
  void Flush() { FlushOutput(); }

 private:
  // The key's code, and for an extended key its second code held for the
  // next ReadKey.
  std::optional<std::uint8_t> FirstCodeOf(std::optional<Key> key);
  // Asked before every key: the two answers are tested where they are
  // returned.
  bool WriteFailed() const { return (results_ && results_->Failure()) || screen_.Failure(); }
  std::optional<int> OutputFailure() const;
  void FlushOutput();
  // Everything written is on the screen before a wait for a key; false after
  // a failed write, which ends the dialogue.
  bool FlushBeforeWaiting();

  KeyInput& keys_;
  ScreenOutput& screen_;
  MessageOutput& messages_;
  ResultOutput* results_ = nullptr;
  std::optional<std::uint8_t> pendingExtended_;
  int warnings_ = 0;
};

}  // namespace zquad
