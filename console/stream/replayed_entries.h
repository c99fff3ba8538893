#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/entry_input.h"
#include "console/stream/line_warnings.h"
#include "numtext/entry.h"

namespace zquad {

// The dialogue replayed from a file or a pipe: each line is an entry or an
// answer, whose bytes are keys that the line editor applies, with no escape
// sequences (NUL is the extended key 0, 3). LF, CR and CR LF each end a line;
// the input ends with the file. An entry is shown as the editor kept it, and
// each line that was not taken as written is named on standard error.
class ReplayedEntries final : public EntryInput {
 public:
  explicit ReplayedEntries(int fd) : fd_(fd), buffer_(std::size_t{64} * 1024) {}
  bool ReadEntry(ConsoleOutput& output, std::string& entry) override;
  // The whole line answers: ESC as its first byte ends at once, and nothing
  // after it is read; anything else goes on, and the rest of the line is
  // dropped.
  std::optional<Key> ReadAnswer(ConsoleOutput& output) override;
  void Judged(ConsoleOutput& output, std::string_view name, std::string_view kept, EntryVerdict verdict) override {
    warnings_.EntryJudged(output, name, kept, verdict);
  }
  long LineOfLastEntry() const override { return last_.number; }
  RunEnd End() const override { return end_; }

 private:
  // The next byte, kept as a byte of its line or ending it; -1 at the end of
  // the input, or when a write has failed by the time more must be read.
  // Before a wait for more, what was written goes out, unless `output` is
  // nothing.
  int TakeByte(ConsoleOutput* output);
  // The printable ASCII bytes at hand from here on, which the editor only
  // stores, taken as one run; empty where the next byte is none of them or
  // is not read yet.
  std::string_view TakePrintableRun();
  // The same, with the LF of a CR LF left out.
  int NextByte(ConsoleOutput* output);
  bool Fill(ConsoleOutput* output);
  // Reads into the buffer from this place on; false once the input has ended or failed.
  bool ReadMore(std::size_t from);
  void TakeMark();
  enum class LineEnds { kUnknown, kCr, kLf };
  void SettleCr();
  void LineEndSeen(LineEnds end);
  void EndOfLine();
  void SkipRestOfLine();

  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  RunEnd end_;
  bool writeFailed_ = false;
  bool afterCr_ = false;  // the last byte taken was a CR, and the byte after it is not yet seen
  bool started_ = false;
  // What the first line end was: LF (also of CR LF), or CR alone.
  LineEnds lineEnds_ = LineEnds::kUnknown;
  // A line's first bytes: one byte more than an entry holds, so that a
  // longer line never reads as an entry.
  struct KeptLine {
    std::array<char, kLongestEntry + 1> bytes;
    std::size_t size = 0;
    void Append(std::uint8_t byte) {
      if (size < bytes.size()) bytes[size++] = static_cast<char>(byte);
    }
    void Append(std::string_view run) {
      const std::size_t kept = std::min(run.size(), bytes.size() - size);
      std::copy_n(run.data(), kept, bytes.data() + size);
      size += kept;
    }
    std::string_view View() const { return {bytes.data(), size}; }
  };
  KeptLine& Current() { return lines_[current_]; }

  long lineNumber_ = 1;  // of the line being read
  InputLine last_;       // the last line a byte was taken from; number 0 before the first
  // The line being read and the last line, by turns.
  std::array<KeptLine, 2> lines_;
  std::size_t current_ = 0;
  LineWarnings warnings_{last_};
};

}  // namespace zquad
