#pragma once

#include <string_view>

namespace zquad {

class Console;

// What became of an entry the line editor returned; kUnfinished for a last
// line that the input ended in before the editor gave it back.
enum class EntryVerdict { kAccepted, kMalformed, kZero, kUnfinished };

// Input read in lines names each line that the dialogue did not take as
// written, with a warning through the console.
class LineReport {
 public:
  virtual ~LineReport() = default;
  // The entry that the last line gave, as the line editor kept it.
  virtual void EntryTaken(Console& console, std::string_view name, std::string_view kept, EntryVerdict verdict) = 0;
  // The line that answered the final prompt, unless ESC ended the program.
  virtual void AnswerTaken(Console& console) = 0;
};

}  // namespace zquad
