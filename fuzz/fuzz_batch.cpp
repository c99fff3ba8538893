// --batch as a script meets it: equations one to a line from a file or pipe,
// read in chunks the fuzzer chooses, with interrupted and would-block calls
// among them. Each line stands alone: every line that holds an equation gives
// the row it gives on its own, every other line that is not skipped gets
// exactly one warning with its number (UTF-16 input one for line 1 and
// nothing more), and the memory held stays bounded whatever the lengths of
// the lines.
//
// Input: byte 0 chooses the read pattern, the rest is what the program reads.
#include <algorithm>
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
#include "console/console.h"
#include "console/console_output.h"
#include "console/glyphs.h"
#include "console/io/output_buffer.h"
#include "console/solve_equations.h"
#include "console/stream/batch_lines.h"
#include "console/stream/stream_screen.h"
#include "heap_watch.h"
#include "numtext/entry.h"

namespace {

constexpr int kInputFd = 100;
constexpr int kOutputFd = 101;
// The reference splitter holds its own limit, so that a change to the
// program's is found.
constexpr std::size_t kEntryLimit = 254;
// The read buffer, the transcript's buffer (a string that may double past its
// capacity), three fields, a message and the texts of one result.
constexpr long kHeapLimit = 64 * 1024 + 2 * static_cast<long>(zquad::OutputBuffer::kCapacity) + 16 * 1024;
// Lines solved again on their own, at most, so that a long input stays quick.
constexpr std::size_t kAloneChecks = 64;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

// The largest chunks the pattern byte picks from.
constexpr std::array<std::size_t, 4> kLargestChunks = {1, 7, 300, 1 << 16};
using zquad::fuzz::Chunks;

struct Files {
  std::string_view input;
  Chunks reads;
  std::string transcript;
} files;

}  // namespace

namespace zquad {

long ReadSome(int fd, void* buffer, std::size_t size) {
  if (fd != kInputFd) Fail("a read of a descriptor not handed out");
  if (files.input.empty()) return 0;
  const std::size_t n = files.reads.Next(size < files.input.size() ? size : files.input.size());
  if (n == 0) {
    errno = files.reads.WouldBlock() ? EAGAIN : EINTR;
    return -1;
  }
  std::memcpy(buffer, files.input.data(), n);
  files.input.remove_prefix(n);
  return static_cast<long>(n);
}

long WriteSome(int fd, const void* bytes, std::size_t size) {
  if (fd != kOutputFd) Fail("a write to a descriptor not handed out");
  const zquad::fuzz::HeapCountPaused harness;
  files.transcript.append(static_cast<const char*>(bytes), size);
  return static_cast<long>(size);
}

int CloseDescriptor(int) { return 0; }
bool WaitUntilReady(int, bool) { return true; }

}  // namespace zquad

namespace {

class Messages : public zquad::MessageOutput {
 public:
  void WriteMessage(std::string_view line) override {
    const zquad::fuzz::HeapCountPaused harness;
    lines.emplace_back(line);
  }
  std::vector<std::string> lines;
};

std::optional<std::string> Kept(std::optional<std::string_view> text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// A row as the program hands it over, kept: its texts last only for the call.
struct KeptRow {
  explicit KeptRow(const zquad::EquationResult& r)
      : a(r.a), b(r.b), c(r.c), delta(Kept(r.delta)), z1(Kept(r.z1)), z2(Kept(r.z2)), solutions(r.solutions) {}
  bool operator==(const KeptRow&) const = default;
  std::string a, b, c;
  std::optional<std::string> delta, z1, z2;
  int solutions = 0;
};

class Rows : public zquad::ResultOutput {
 public:
  void WriteResult(const zquad::EquationResult& result) override {
    const zquad::fuzz::HeapCountPaused harness;
    rows.emplace_back(result);
  }
  void Flush() override {}
  std::optional<int> Failure() const override { return std::nullopt; }
  std::vector<KeptRow> rows;
};

struct Run {
  zquad::RunEnd end;
  std::vector<KeptRow> rows;
  std::vector<std::string> warnings;
  std::string transcript;
  long heap = 0;
};

Run SolveBatch(std::string_view input, std::uint8_t pattern) {
  files = Files{};
  files.reads.Reset(pattern, kLargestChunks);
  files.input = input;
  Run run;
  Messages messages;
  Rows rows;
  {
    zquad::StreamScreen screen(kOutputFd);
    zquad::ConsoleOutput output(screen, messages, &rows);
    zquad::BatchLines lines(kInputFd);
    zquad::fuzz::StartHeapCount();
    run.end = zquad::SolveEquations(output, lines);
    run.heap = zquad::fuzz::StopHeapCount();
  }
  run.rows = std::move(rows.rows);
  run.warnings = std::move(messages.lines);
  run.transcript = std::move(files.transcript);
  return run;
}

// ---- What each line must give, worked out line by line. ----

struct Line {
  std::string_view bytes;
  long number;
};

std::vector<Line> SplitLines(std::string_view input) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < input.size(); ++pos) {
    if (input[pos] != '\n' && input[pos] != '\r') continue;
    lines.push_back({input.substr(start, pos - start), static_cast<long>(lines.size() + 1)});
    if (input[pos] == '\r' && pos + 1 < input.size() && input[pos + 1] == '\n') ++pos;
    start = pos + 1;
  }
  if (start < input.size()) lines.push_back({input.substr(start), static_cast<long>(lines.size() + 1)});
  return lines;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    if (pos > start) fields.push_back(line.substr(start, pos - start));
  }
  return fields;
}

struct Expected {
  std::vector<std::vector<std::string_view>> equations;  // the fields of each line solved
  std::vector<long> warned;                              // the lines warned of
};

// A UTF-8 byte order mark is passed over; UTF-16 text is named and not read.
// A '#' where a field would begin starts a comment.
Expected Model(std::string_view input) {
  Expected expected;
  if (input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF")) {
    expected.warned.push_back(1);
    return expected;
  }
  if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
  for (const Line& line : SplitLines(input)) {
    std::vector<std::string_view> fields = Fields(line.bytes);
    fields.erase(std::find_if(fields.begin(), fields.end(), [](std::string_view f) { return f.front() == '#'; }),
                 fields.end());
    if (fields.empty()) continue;
    bool refused = fields.size() != 3;
    for (std::size_t k = 0; k < fields.size() && !refused; ++k) {
      const std::optional<zquad::Complex> value =
          fields[k].size() > kEntryLimit ? std::nullopt : zquad::EntryValue(fields[k], zquad::Notation::kScript);
      refused = !value || (k == 0 && zquad::ComplexEqual(*value, zquad::Complex{0.0, 0.0}));
    }
    if (refused) {
      expected.warned.push_back(line.number);
    } else {
      expected.equations.push_back(fields);
    }
  }
  return expected;
}

long WarnedLine(const std::string& warning) {
  constexpr std::string_view kStart = "zquad: line ";
  if (warning.compare(0, kStart.size(), kStart) != 0) Fail("not a line's warning: " + warning);
  char* end = nullptr;
  const long number = std::strtol(warning.c_str() + kStart.size(), &end, 10);
  if (end == nullptr || *end != ':') Fail("no line number: " + warning);
  for (const char c : warning) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x20 || b == 0x7F) Fail("a control byte in a warning");
  }
  return number;
}

void CheckTranscript(const Run& run) {
  std::size_t entries = 0, results = 0;
  std::string_view text = run.transcript;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) Fail("the transcript's last line has no line end");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    for (const char c : line) {
      const auto b = static_cast<std::uint8_t>(c);
      if (b < 0x20 || b >= 0x7F) Fail("a byte beyond printable ASCII in the transcript");
    }
    if (line.substr(0, 6) == "  a ? " || line.substr(0, 6) == "  b ? " || line.substr(0, 6) == "  c ? ") ++entries;
    if (line.substr(0, 13) == "The equation ") ++results;
  }
  if (entries != 3 * run.rows.size() || results != run.rows.size()) Fail("the transcript and the rows disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint8_t pattern = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
  bytes.remove_prefix(bytes.empty() ? 0 : 1);

  const Run run = SolveBatch(bytes, pattern);
  const Expected expected = Model(bytes);
  if (run.heap > kHeapLimit) Fail("the batch held " + std::to_string(run.heap) + " bytes of heap");
  if (run.end.how != zquad::RunEnd::How::kEndOfInput) Fail("the batch ended otherwise than at its end");

  std::vector<long> warned;
  for (const std::string& warning : run.warnings) warned.push_back(WarnedLine(warning));
  if (warned != expected.warned) {
    Fail(std::to_string(run.warnings.size()) + " warnings, expected " + std::to_string(expected.warned.size()) +
         " for the lines the model refuses");
  }
  if (run.end.warnings != static_cast<int>(warned.size())) Fail("the warning count differs from the warnings");
  if (run.rows.size() != expected.equations.size()) Fail("rows and solved lines differ in number");
  for (std::size_t k = 0; k < run.rows.size(); ++k) {
    const std::vector<std::string_view>& fields = expected.equations[k];
    const KeptRow& row = run.rows[k];
    if (row.a != fields[0] || row.b != fields[1] || row.c != fields[2]) Fail("a row holds other entries");
    if (k >= kAloneChecks) continue;
    // The same line alone gives the same row.
    const std::string alone = std::string(fields[0]) + " " + std::string(fields[1]) + " " + std::string(fields[2]);
    const Run single = SolveBatch(alone, 3);
    if (single.rows.size() != 1 || !(single.rows[0] == row)) Fail("a line gives another row among others");
  }
  CheckTranscript(run);
  return 0;
}
