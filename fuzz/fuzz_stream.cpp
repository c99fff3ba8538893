// The dialogue as a script meets it: keys from a file or pipe, the transcript
// to a file or pipe, warnings on standard error. The input arrives and the
// output leaves in chunks the fuzzer chooses, with interrupted and would-block
// calls among them. The transcript must be plain UTF-8 text holding each
// entry as a reference editor keeps it, and every line not taken as written
// must be named, in order, with the session ending as its input says.
//
// Input: byte 0 chooses the read pattern, byte 1 the write pattern, the rest
// is what the program reads.
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "chunks.h"
#include "complex/complex.h"
#include "console/dialogue.h"
#include "console/glyphs.h"
#include "console/io/descriptors.h"
#include "console/stream/replayed_entries.h"
#include "console/stream/stream_screen.h"
#include "heap_watch.h"
#include "reference_notation.h"

namespace {

constexpr int kInputFd = 100;
constexpr int kOutputFd = 101;
// The reference editor holds its own limit, so that a change to the
// program's is found.
constexpr std::size_t kEntryLimit = 254;
// The output gathers up to a buffer's capacity before it is written, in a
// string that may double past that; the rest is a line, an entry and a message.
constexpr long kHeapLimit = 2 * static_cast<long>(zquad::OutputBuffer::kCapacity) + 8 * 1024;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

// ---- The file descriptors: the input handed out and the output taken in
// chunks of a size the pattern byte chooses. ----

// The largest chunks the pattern byte picks from.
constexpr std::array<std::size_t, 4> kLargestChunks = {1, 3, 16, 1 << 16};
using zquad::fuzz::Chunks;

struct Files {
  std::string_view input;
  Chunks reads, writes;
  std::string transcript;
  bool readAfterEnd = false;
  bool inputClosed = false, outputClosed = false;
} files;

long Refuse(const Chunks& chunks) {
  errno = chunks.WouldBlock() ? EAGAIN : EINTR;
  return -1;
}

}  // namespace

namespace zquad {

long ReadSome(int fd, void* buffer, std::size_t size) {
  if (fd != kInputFd || files.inputClosed) Fail("a read of a descriptor not handed out");
  if (files.input.empty()) return 0;
  const std::size_t n = files.reads.Next(size < files.input.size() ? size : files.input.size());
  if (n == 0) return Refuse(files.reads);
  std::memcpy(buffer, files.input.data(), n);
  files.input.remove_prefix(n);
  return static_cast<long>(n);
}

long WriteSome(int fd, const void* bytes, std::size_t size) {
  if (fd != kOutputFd || files.outputClosed) Fail("a write to a descriptor not handed out");
  const std::size_t n = files.writes.Next(size);
  if (n == 0) return Refuse(files.writes);
  const zquad::fuzz::HeapCountPaused harness;
  files.transcript.append(static_cast<const char*>(bytes), n);
  return static_cast<long>(n);
}

int CloseDescriptor(int fd) {
  if (fd == kOutputFd) files.outputClosed = true;
  if (fd == kInputFd) files.inputClosed = true;
  return 0;
}

bool WaitUntilReady(int, bool) { return true; }

}  // namespace zquad

namespace {

// Standard error: each message must follow a line end on standard output.
class Messages : public zquad::MessageOutput {
 public:
  void WriteMessage(std::string_view line) override {
    const zquad::fuzz::HeapCountPaused harness;
    if (!files.transcript.empty() && files.transcript.back() != '\n') {
      Fail("a message glued to an unfinished line: " + std::string(line));
    }
    lines.emplace_back(line);
  }
  std::vector<std::string> lines;
};

// ---- What the dialogue must do with the input, worked out line by line. ----

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

struct InputLine {
  std::string_view bytes;
  long number;
  bool ended;    // by a line end, not by the end of the input
  bool strayCr;  // ended by a CR alone, other lines by LF
};

// LF, CR and CR LF each end a line; a last line without one counts if it
// holds anything. When the first line end is LF or CR LF, a CR alone with
// more input after it is stray.
std::vector<InputLine> SplitLines(std::string_view input) {
  std::vector<InputLine> lines;
  std::size_t start = 0;
  enum { kUnknown, kCr, kLf } ends = kUnknown;
  for (std::size_t pos = 0; pos < input.size(); ++pos) {
    if (input[pos] != '\n' && input[pos] != '\r') continue;
    const bool alone = input[pos] == '\r' && pos + 1 < input.size() && input[pos + 1] != '\n';
    const bool lf = input[pos] == '\n' || (pos + 1 < input.size() && input[pos + 1] == '\n');
    if (ends == kUnknown && (alone || lf)) ends = alone ? kCr : kLf;
    lines.push_back(
        {input.substr(start, pos - start), static_cast<long>(lines.size() + 1), true, alone && ends == kLf});
    if (input[pos] == '\r' && pos + 1 < input.size() && input[pos + 1] == '\n') ++pos;
    start = pos + 1;
  }
  if (start < input.size()) lines.push_back({input.substr(start), static_cast<long>(lines.size() + 1), false, false});
  return lines;
}

// The line editor with its keys from a file: the insertion point always
// stands at the end, since no byte moves it.
std::string EditorKeeps(std::string_view typed) {
  std::string kept;
  for (const char c : typed) {
    switch (static_cast<std::uint8_t>(c)) {
      case 0:   // NUL
      case 26:  // Ctrl+Z
        break;
      case 8:   // Backspace
      case 19:  // Ctrl+S
        if (!kept.empty()) kept.pop_back();
        break;
      case 25:  // Ctrl+Y
      case 27:  // ESC
        kept.clear();
        break;
      default:
        if (kept.size() < kEntryLimit) kept.push_back(c);
    }
  }
  return kept;
}

struct Expected {
  std::vector<std::string> entryLines;
  std::vector<std::string> warnings;
  int passes = 0;
  int results = 0;
  zquad::RunEnd::How how = zquad::RunEnd::How::kEndOfInput;
};

class Model {
 public:
  // A UTF-8 byte order mark is passed over; UTF-16 is named before the
  // first line and not read.
  explicit Model(std::string_view input) {
    if (StartsWith(input, "\xEF\xBB\xBF")) {
      input.remove_prefix(3);
    } else if (StartsWith(input, "\xFF\xFE") || StartsWith(input, "\xFE\xFF")) {
      pending_.push_back({1, "zquad: line 1: UTF-16 input is not read"});
      input = {};
    }
    lines_ = SplitLines(input);
  }

  Expected Run() {
    for (;;) {
      ++expected_.passes;
      if (!Coefficient("a", true)) return Ended(zquad::RunEnd::How::kEndOfInput);
      if (!Coefficient("b", false) || !Coefficient("c", false)) return Ended(zquad::RunEnd::How::kWithinEquation);
      ++expected_.results;
      if (next_ == lines_.size()) return Ended(zquad::RunEnd::How::kEndOfInput);
      const InputLine& answer = lines_[next_++];
      if (!answer.bytes.empty() && answer.bytes.front() == '\x1b') return Ended(zquad::RunEnd::How::kEscape);
      Taken(answer);
      if (!answer.bytes.empty()) Warn(answer, "expected an empty line between equations");
    }
  }

 private:
  // False when the input ends first; the prompt stands alone on its line
  // then. A last line that the editor leaves empty gives no entry, as an
  // empty end of input does, but it still held keys that were not taken as
  // typed, and is named.
  bool Coefficient(std::string_view name, bool refuseZero) {
    const std::string prompt = "  " + std::string(name) + " ? ";
    for (;;) {
      if (next_ == lines_.size()) {
        expected_.entryLines.push_back(prompt);
        InputEnded();
        return false;
      }
      const InputLine& line = lines_[next_++];
      const std::string kept = EditorKeeps(line.bytes);
      const std::string shown = zquad::GlyphText(kept);
      expected_.entryLines.push_back(prompt + shown);
      if (!line.ended && kept.empty()) InputEnded();
      Taken(line);
      // An emptied entry is named for that alone.
      const bool cleared = kept.empty() && !line.bytes.empty();
      if (cleared) {
        Warn(line, "entry cleared while it was typed");
      } else if (kept != line.bytes) {
        Warn(line, "entry changed to " + shown + " while it was typed");
      }
      if (!line.ended && kept.empty()) return false;
      const std::string entry = zquad::NormaliseEntry(kept);
      if (!zquad::IsWellFormedEntry(entry)) {
        Warn(line, std::string(name) + " is not a coefficient: " + shown);
        continue;
      }
      if (refuseZero && zquad::ComplexEqual(zquad::ParseComplex(entry), zquad::Complex{0.0, 0.0})) {
        if (!line.bytes.empty() && !cleared) Warn(line, std::string(name) + " must not be 0");
        continue;
      }
      return true;
    }
  }

  void Warn(const InputLine& line, const std::string& what) {
    expected_.warnings.push_back("zquad: line " + std::to_string(line.number) + ": " + what);
  }

  // A line the dialogue takes: first what was found before it is due, a
  // stray CR from the line after the one it ended.
  void Taken(const InputLine& line) {
    std::erase_if(pending_, [&](const Pending& found) {
      if (found.from > line.number) return false;
      expected_.warnings.push_back(found.text);
      return true;
    });
    if (line.strayCr) {
      pending_.push_back(
          {line.number + 1, "zquad: line " + std::to_string(line.number) + ": stray CR read as a line end"});
    }
  }

  void InputEnded() {
    for (const Pending& found : pending_) expected_.warnings.push_back(found.text);
    pending_.clear();
  }

  Expected Ended(zquad::RunEnd::How how) {
    expected_.how = how;
    return std::move(expected_);
  }

  struct Pending {
    long from;
    std::string text;
  };
  std::vector<InputLine> lines_;
  std::vector<Pending> pending_;
  std::size_t next_ = 0;
  Expected expected_;
};

// ---- The transcript. ----

// Well-formed UTF-8 with no control character but LF: no C0 byte, no DEL, no
// C1 code point, no overlong form or surrogate.
void CheckPlainText(const std::string& text) {
  if (text.empty() || text.back() != '\n') Fail("the transcript does not end with a line end");
  for (std::size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\n') || lead == 0x7F)
        Fail("control byte " + std::to_string(lead) + " in the transcript");
      ++pos;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || pos + length > text.size()) Fail("malformed UTF-8 in the transcript");
    std::uint32_t point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[pos + k]);
      if ((next & 0xC0) != 0x80) Fail("malformed UTF-8 in the transcript");
      point = (point << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      Fail("malformed UTF-8 in the transcript");
    }
    if (point >= 0x80 && point <= 0x9F) Fail("a C1 control in the transcript");
    pos += length;
  }
}

bool IsEntryLine(std::string_view line) {
  return StartsWith(line, "  a ? ") || StartsWith(line, "  b ? ") || StartsWith(line, "  c ? ");
}

struct Transcript {
  std::vector<std::string_view> entryLines;
  int passes = 0;
  int results = 0;
};

Transcript ReadTranscript(std::string_view text) {
  Transcript found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (IsEntryLine(line)) found.entryLines.push_back(line);
    if (line == "Second degree complex equations in one variable") ++found.passes;
    if (StartsWith(line, "The equation ")) ++found.results;
  }
  return found;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 32 && b < 127 && c != '"' && c != '\\') {
      quoted += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", b);
      quoted += escape;
    }
  }
  return quoted + "\"";
}

void CheckEntries(const Transcript& found, const Expected& expected) {
  const std::size_t common = std::min(found.entryLines.size(), expected.entryLines.size());
  for (std::size_t k = 0; k < common; ++k) {
    if (found.entryLines[k] != expected.entryLines[k]) {
      Fail("entry line " + std::to_string(k + 1) + " is " + Quoted(found.entryLines[k]) + ", the editor keeps " +
           Quoted(expected.entryLines[k]));
    }
  }
  if (found.entryLines.size() != expected.entryLines.size()) {
    Fail(std::to_string(found.entryLines.size()) + " entry lines, expected " +
         std::to_string(expected.entryLines.size()));
  }
}

void CheckWarnings(const std::vector<std::string>& written, const Expected& expected) {
  const std::size_t common = std::min(written.size(), expected.warnings.size());
  for (std::size_t k = 0; k < common; ++k) {
    if (written[k] != expected.warnings[k]) {
      Fail("warning " + std::to_string(k + 1) + " is " + Quoted(written[k]) + ", expected " +
           Quoted(expected.warnings[k]));
    }
  }
  if (written.size() != expected.warnings.size()) {
    Fail(std::to_string(written.size()) + " warnings, expected " + std::to_string(expected.warnings.size()) +
         (written.size() > common ? ", the next " + Quoted(written[common])
                                  : ", the next " + Quoted(expected.warnings[common])));
  }
}

void CheckSession(const zquad::RunEnd& end, const Expected& expected) {
  if (end.how != expected.how) {
    Fail("the session ended as " + std::to_string(static_cast<int>(end.how)) + ", expected " +
         std::to_string(static_cast<int>(expected.how)));
  }
  if (end.warnings != static_cast<int>(expected.warnings.size())) Fail("the warning count differs from the warnings");
}

void CheckPasses(const Transcript& found, const Expected& expected) {
  if (found.results > found.passes || found.passes > found.results + 1)
    Fail("passes and results apart by more than one");
  if (found.passes != expected.passes || found.results != expected.results) {
    Fail(std::to_string(found.passes) + " passes and " + std::to_string(found.results) + " results, expected " +
         std::to_string(expected.passes) + " and " + std::to_string(expected.results));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  files = Files{};
  files.reads.Reset(bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]), kLargestChunks);
  files.writes.Reset(bytes.size() < 2 ? 0 : static_cast<std::uint8_t>(bytes[1]), kLargestChunks);
  bytes.remove_prefix(bytes.size() < 2 ? bytes.size() : 2);
  files.input = bytes;

  Messages messages;
  zquad::RunEnd end;
  long heap = 0;
  {
    zquad::ReplayedEntries entries(kInputFd);
    zquad::StreamScreen screen(kOutputFd);
    zquad::ConsoleOutput output(screen, messages);
    zquad::Console console(entries, output);
    zquad::fuzz::StartHeapCount();
    end = zquad::RunProgram(console);
    heap = zquad::fuzz::StopHeapCount();
    screen.Finish();
    if (screen.Failure()) Fail("a write failed that only was interrupted or had to wait");
  }
  if (!files.outputClosed) Fail("the output was not closed");

  const Expected expected = Model(bytes).Run();
  CheckPlainText(files.transcript);
  const Transcript found = ReadTranscript(files.transcript);
  CheckEntries(found, expected);
  CheckPasses(found, expected);
  CheckWarnings(messages.lines, expected);
  CheckSession(end, expected);
  if (heap > kHeapLimit) Fail("the dialogue held " + std::to_string(heap) + " bytes of heap");
  return 0;
}
