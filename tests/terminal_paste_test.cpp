// Pastes through the whole dialogue: the terminal's bytes (bracketed pastes
// among typed keys) decoded, the screen fed into a strict terminal model, and
// the table of solved equations compared with the one the same text gives
// when it is piped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/byte_source.h"
#include "console/dialogue.h"
#include "console/key_decoder.h"
#include "console/stream/replayed_entries.h"
#include "console/stream/result_stream.h"
#include "console/terminal/terminal_screen.h"
#include "console/typed_entries.h"
#include "pipe_reader.h"
#include "scripted_console.h"
#include "strict_terminal.h"
#include "string_bytes.h"

namespace zquad {
namespace {

using testing::PipedInput;
using testing::PipeReader;
using testing::RecordingMessages;
using testing::RecordingScreen;
using testing::StrictTerminal;

class DecodedKeys : public KeyInput {
 public:
  explicit DecodedKeys(ByteSource& bytes) : decoder_(bytes) {}
  std::optional<Key> NextKey() override { return decoder_.Next(); }
  std::optional<Key> NextAnswer() override { return decoder_.NextAnswer(); }
  bool KeyReady() override { return decoder_.KeyReady(); }
  RunEnd End() const override { return {RunEnd::How::kEndOfInput}; }

 private:
  KeyDecoder decoder_;
};

// The table without its line column: typed keys come from no input line.
std::string WithoutLines(const std::string& table) {
  std::string rows;
  std::size_t at = 0;
  while (at < table.size()) {
    const std::size_t end = table.find('\n', at);
    const std::string row = table.substr(at, end - at);
    rows += row.substr(0, row.rfind('\t')) + '\n';
    at = end + 1;
  }
  return rows;
}

std::string Bracketed(std::string_view pasted) { return "\x1b[200~" + std::string(pasted) + "\x1b[201~"; }

struct TerminalRun {
  std::string table;
  StrictTerminal terminal{80, 40, StrictTerminal::Wrap::kDeferred};
};

TerminalRun AtTheTerminal(const std::string& bytes) {
  TerminalRun run;
  testing::StringBytes source(bytes);
  DecodedKeys keys(source);
  PipeReader shown, table;
  {
    TerminalScreen::Options options;
    options.fd = shown.WriteEnd();
    options.escapes = EcmaEscapes();
    options.width = 80;
    options.height = 40;
    TerminalScreen screen(options);
    ResultStream results(table.WriteEnd(), DataOptions{DataFormat::kTsv}, ResultStream::When::kAsSolved);
    RecordingMessages messages;
    TypedEntries entries(keys);
    ConsoleOutput output(screen, messages, &results);
    Console console(entries, output);
    RunProgram(console);
  }
  run.terminal.Feed(shown.Written());
  run.table = WithoutLines(table.Written());
  return run;
}

std::string Piped(const std::string& text) {
  PipedInput input(text);
  ReplayedEntries entries(input.ReadEnd());
  PipeReader table;
  {
    RecordingScreen screen;
    RecordingMessages messages;
    ResultStream results(table.WriteEnd(), DataOptions{DataFormat::kTsv}, ResultStream::When::kAsSolved);
    ConsoleOutput output(screen, messages, &results);
    Console console(entries, output);
    RunProgram(console);
  }
  return WithoutLines(table.Written());
}

bool Shows(const StrictTerminal& terminal, const std::string& line) {
  for (int r = 0; r < terminal.Height(); ++r) {
    const std::string row = terminal.Row(r);
    if (row.substr(0, row.find_last_not_of(' ') + 1) == line) return true;
  }
  return false;
}

// Each paste gives the equations of its text, exactly as piping that text
// does: at the final prompt it starts a new equation and loses no character,
// CR CR for every line end is one line end each, a blank line between two
// equations answers the final prompt, a line there is taken whole, and an
// ESC in it only clears the entry it is typed in.
TEST(TerminalPaste, GivesTheTableOfTheSameTextPiped) {
  const struct {
    const char* name;
    std::string bytes;  // typed and pasted
    std::string piped;
    int solved;
  } cases[] = {
      {"at the final prompt", "1\r0\r-1\r" + Bracketed("1\r-3\r2\r"), "1\n0\n-1\n\n1\n-3\n2\n", 2},
      {"CR LF line ends sent as CR CR", Bracketed("1\r\r-3\r\r2\r\r"), "1\r\n-3\r\n2\r\n", 1},
      {"CR LF line ends sent as they are", Bracketed("1\r\n-3\r\n2\r\n"), "1\r\n-3\r\n2\r\n", 1},
      {"two equations", Bracketed("1\r-3\r2\r\r1\r2\r1\r"), "1\n-3\n2\n\n1\n2\n1\n", 2},
      {"two equations at the final prompt", "1\r2\r1\r" + Bracketed("1\r-3\r2\r\r1\r2\r1\r"),
       "1\n2\n1\n\n1\n-3\n2\n\n1\n2\n1\n", 3},
      {"a line at the final prompt", Bracketed("1\r-3\r2\r12\r1\r2\r1\r"), "1\n-3\n2\n12\n1\n2\n1\n", 2},
      {"an ESC in an entry", Bracketed("1\r-3\x1b-3\r2\r"), "1\n-3\x1b-3\n2\n", 1},
      {"in two pastes, one line cut in two", Bracketed("1\r-") + Bracketed("3\r2\r"), "1\n-3\n2\n", 1},
  };
  for (const auto& c : cases) {
    const TerminalRun run = AtTheTerminal(c.bytes);
    const std::string piped = Piped(c.piped);
    EXPECT_EQ(run.table, piped) << c.name;
    EXPECT_EQ(std::count(piped.begin(), piped.end(), '\n'), 1 + c.solved) << c.name << ": " << piped;
  }
}

// The screen of a paste at the final prompt: the pasted equation on a
// screen of its own, its entries as typed.
TEST(TerminalPaste, AtTheFinalPromptShowsThePastedEquation) {
  const TerminalRun run = AtTheTerminal("1\r0\r-1\r" + Bracketed("1\r-3\r2\r"));
  for (const char* line : {"  a ? 1", "  b ? -3", "  c ? 2", "The equation has two solutions: z1 = 1, z2 = 2"}) {
    EXPECT_TRUE(Shows(run.terminal, line)) << line;
  }
  EXPECT_FALSE(Shows(run.terminal, "  b ? 0"));
}

}  // namespace
}  // namespace zquad
