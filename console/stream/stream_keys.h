#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/key_input.h"
#include "console/stream/line_warnings.h"
#include "numtext/entry.h"

namespace zquad {

// Keys from a file or a pipe: every byte is a key of its own, with no escape
// sequences. LF, CR and CR LF each end a line and are Enter; NUL is the
// extended key 0, 3; the input ends with the file. It keeps the line each key
// came from, so that the dialogue can name a line it did not take as written.
class StreamKeys final : public KeyInput {
 public:
  explicit StreamKeys(int fd) : fd_(fd), buffer_(std::size_t{64} * 1024) {}
  std::optional<Key> NextKey() override;
  bool KeyReady() override;
  // The whole line answers: ESC as its first byte ends at once, and nothing
  // after it is read; anything else goes on, and the rest of the line is dropped.
  std::optional<Key> NextAnswer() override;
  // The line the last key came from; nothing before the first key. It stays
  // valid until the next key is read.
  const InputLine* LastLine() const { return last_.number == 0 ? nullptr : &last_; }
  InputEnd End() const override { return end_; }
  // The rest of a line that is read up to its line end and holds printable
  // ASCII only.
  std::optional<std::string_view> ReadyLine() override;
  void TakeReadyLine() override;
  LineReport* Lines() override { return &warnings_; }

 private:
  // The next byte, with the LF of a CR LF left out; -1 at the end.
  int NextByte();
  int TakeByte();
  bool Fill();
  // Reads into the buffer from this place on; false once the input has ended or failed.
  bool ReadMore(std::size_t from);
  void TakeMark();
  enum class LineEnds { kUnknown, kCr, kLf };
  void SettleCr();
  void LineEndSeen(LineEnds end);
  void Record(std::uint8_t byte);
  void EndOfLine();
  void SkipRestOfLine();

  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  InputEnd end_;
  bool afterCr_ = false;  // the last byte taken was a CR, and the byte after it is not yet seen
  bool started_ = false;
  // What the first line end was: LF (also of CR LF), or CR alone.
  LineEnds lineEnds_ = LineEnds::kUnknown;
  // A line's first bytes: one byte more than an entry holds, so that a
  // longer line never reads as an entry.
  struct KeptLine {
    std::array<char, kLongestEntry + 1> bytes;
    std::size_t size = 0;
    void Append(const std::uint8_t* from, std::size_t count);
    std::string_view View() const { return {bytes.data(), size}; }
  };
  KeptLine& Current() { return lines_[current_]; }

  long lineNumber_ = 1;  // of the line being read
  InputLine last_;       // the last line a key came from; number 0 before the first
  // The line being read and the last line, by turns.
  std::array<KeptLine, 2> lines_;
  std::size_t current_ = 0;
  std::size_t shownEnd_ = 0;  // where the line ReadyLine showed ends
  LineWarnings warnings_{last_};
};

}  // namespace zquad
