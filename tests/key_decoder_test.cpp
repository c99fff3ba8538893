#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "console/byte_source.h"
#include "console/key_decoder.h"

namespace zquad {
namespace {

// Bytes from a script, with gaps of so many milliseconds between them on a
// clock of the script's own; a pause is a gap longer than any wait for the
// rest of a sequence.
constexpr int GapOf(int ms) { return 0x10000 + ms; }

class ScriptedBytes : public ByteSource {
 public:
  static constexpr int Gap(int ms) { return GapOf(ms); }
  static constexpr int kPause = GapOf(1000);
  explicit ScriptedBytes(std::vector<int> script) : script_(script.begin(), script.end()) {}
  int Next(int timeoutMs) override {
    while (!script_.empty() && IsGap(script_.front())) {
      if (timeoutMs == 0) return kTimedOut;  // a look at what is at hand waits for nothing
      const int gap = script_.front() - Gap(0);
      if (timeoutMs != kWaitForever && timeoutMs < gap) {
        script_.front() -= timeoutMs;
        nowMs_ += timeoutMs;
        return kTimedOut;
      }
      script_.pop_front();
      nowMs_ += gap;
    }
    if (script_.empty()) return kEnded;
    const int b = script_.front();
    script_.pop_front();
    return b;
  }
  bool Ready() const override { return !script_.empty() && !IsGap(script_.front()); }
  long NowMs() const { return nowMs_; }

 private:
  static bool IsGap(int entry) { return entry >= Gap(0); }
  std::deque<int> script_;
  long nowMs_ = 0;
};

constexpr int kPause = ScriptedBytes::kPause;
constexpr int kPasteBegins = 254;

std::vector<int> Bytes(std::string_view text) {
  std::vector<int> bytes;
  for (const char c : text) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The keys as the console hands them on: a code, or 0 and a second code.
std::vector<int> DecodeAll(KeyDecoder& decoder) {
  std::vector<int> codes;
  while (const auto key = decoder.Next()) {
    if (key->extended) codes.push_back(0);
    codes.push_back(key->code);
  }
  return codes;
}

// Without an answer awaited (the question asked long before), or while one
// is (right after the question).
std::vector<int> Decode(std::vector<int> script, bool answerAwaited = false) {
  ScriptedBytes bytes(std::move(script));
  KeyDecoder decoder(bytes, [answerAwaited] { return answerAwaited; });
  return DecodeAll(decoder);
}

std::vector<int> DecodeAwaitingAnswers(std::vector<int> script) { return Decode(std::move(script), true); }

// Bytes typed one by one, each this long after the one before.
std::vector<int> TypedAtGaps(std::string_view text, int gapMs) {
  std::vector<int> bytes;
  for (const char c : text) {
    bytes.push_back(ScriptedBytes::Gap(gapMs));
    bytes.push_back(static_cast<unsigned char>(c));
  }
  return bytes;
}

TEST(KeyDecoder, SequencesBecomeExtendedKeys) {
  const struct {
    const char* bytes;
    int code;
  } cases[] = {
      {"\x1b[D", 75},   {"\x1bOD", 75},   {"\x1b[C", 77},   {"\x1bOC", 77},    {"\x1b[A", 72},    {"\x1bOA", 72},
      {"\x1b[B", 80},   {"\x1b[H", 71},   {"\x1bOH", 71},   {"\x1b[1~", 71},   {"\x1b[7~", 71},   {"\x1b[F", 79},
      {"\x1bOF", 79},   {"\x1b[4~", 79},  {"\x1b[8~", 79},  {"\x1b[1;1D", 75}, {"\x1b[2~", 82},   {"\x1b[3~", 83},
      {"\x1b[5~", 73},  {"\x1b[6~", 81},  {"\x1b[E", 76},   {"\x1bOP", 59},    {"\x1b[11~", 59},  {"\x1b[[A", 59},
      {"\x1bOQ", 60},   {"\x1bOR", 61},   {"\x1bOS", 62},   {"\x1b[15~", 63},  {"\x1b[[E", 63},   {"\x1b[17~", 64},
      {"\x1b[18~", 65}, {"\x1b[19~", 66}, {"\x1b[20~", 67}, {"\x1b[21~", 68},  {"\x1b[23~", 133}, {"\x1b[24~", 134},
      {"\x1bOo", 53},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(Concat({Bytes(c.bytes), Bytes("x")})), (std::vector<int>{0, c.code, 'x'}))
        << testing::PrintToString(std::string(c.bytes + 1));
  }
}

// A modified or unknown sequence is one key that no part of the dialogue
// gives a meaning, and none of its bytes reaches the entry.
TEST(KeyDecoder, OtherSequencesAreConsumedWhole) {
  const std::string longParameters = "\x1b[" + std::string(40, '1') + "~";
  for (const std::string bytes : {"\x1b[1;5D", "\x1b[1;2C", "\x1b[3;5~", "\x1b[99;99;99Z", "\x1b[202~", "\x1b[1;2R",
                                  "\x1b[ q", "\x1bO2P", "\x1bOZ", "\x1b[[Z", longParameters.c_str()}) {
    const std::vector<int> codes = Decode(Concat({Bytes(bytes), Bytes("y")}));
    ASSERT_EQ(codes.size(), 3u) << testing::PrintToString(bytes);
    EXPECT_EQ(codes[0], 0);
    for (const int reserved : {27, 53, 71, 75, 77, 79}) EXPECT_NE(codes[1], reserved) << testing::PrintToString(bytes);
    EXPECT_EQ(codes[2], 'y');
  }
}

TEST(KeyDecoder, SingleBytes) {
  EXPECT_EQ(Decode(Bytes("a\x7f\r\x03\x13")), (std::vector<int>{'a', 8, 13, 3, 19}));
  EXPECT_EQ(Decode({0, 'z'}), (std::vector<int>{0, 3, 'z'}));  // NUL never swallows the next key
  EXPECT_EQ(Decode({0xe9, 0x9b}), (std::vector<int>{0xe9, 0x9b}));
}

TEST(KeyDecoder, EscapeOnItsOwn) {
  EXPECT_EQ(Decode({27}), (std::vector<int>{27}));                    // at the end of the input
  EXPECT_EQ(Decode({27, kPause, 'a'}), (std::vector<int>{27, 'a'}));  // nothing within the wait
  EXPECT_EQ(Decode({27, 27, kPause}), (std::vector<int>{27, 27}));
  EXPECT_EQ(Decode(Bytes("\x1b\x1bx")), (std::vector<int>{27, 0, 45}));  // ESC, then Alt+x
  EXPECT_EQ(Decode({27, 27, '[', kPause, 'D'}), (std::vector<int>{27, 27, '[', 'D'}));
  EXPECT_EQ(Decode({27, 0xc3}), (std::vector<int>{27, 0xc3}));
}

// ESC and a control byte within the wait is Alt with that key: an extended
// key, which the editor ignores (Alt+Enter no longer submits a cleared entry).
TEST(KeyDecoder, AltWithAControlKeyGivesItsScanCode) {
  const struct {
    int byte;
    int code;
  } cases[] = {{13, 28}, {10, 28}, {127, 14}, {8, 14}, {9, 15}, {1, 30}, {26, 44}, {0, 3}, {29, 27}};
  for (const auto& c : cases) {
    EXPECT_EQ(Decode({27, c.byte, 'x'}), (std::vector<int>{0, c.code, 'x'})) << c.byte;
  }
}

// A paste is the key that says so, then its text as the same text gives
// keys when piped: each line end one Enter, CR CR pairs folded where every
// line end of the paste is doubled, and ESC a byte of the text like any other.
TEST(KeyDecoder, PastedTextIsTextAfterItsMarker) {
  const struct {
    const char* name;
    std::string pasted;
    std::vector<int> keys;  // after the marker key
  } cases[] = {
      {"CR line ends", "1\r-3\r2\r", {'1', 13, '-', '3', 13, '2', 13}},
      {"LF line ends", "1\n-3\n2", {'1', 13, '-', '3', 13, '2'}},
      {"CR LF line ends", "1\r\n-3\r\n", {'1', 13, '-', '3', 13}},
      {"CR LF sent as CR CR", "1\r\r-3\r\r2\r\r", {'1', 13, '-', '3', 13, '2', 13}},
      {"CR CR with a blank line", "1\r\r\r\r2\r\r", {'1', 13, 13, '2', 13}},
      {"not every line end doubled", "1\r\r2\r", {'1', 13, 13, '2', 13}},
      {"doubled LF stays two", "1\n\n2\n\n", {'1', 13, 13, '2', 13, 13}},
      {"an ESC",
       "1\x1b"
       "2\r\x1b\r",
       {'1', 27, '2', 13, 27, 13}},
      {"a sequence", "\x1b[D\x1bOA", {27, '[', 'D', 27, 'O', 'A'}},
      {"the end marker begun", "\x1b[201\x1b[20x", {27, '[', '2', '0', '1', 27, '[', '2', '0', 'x'}},
      {"NUL, DEL, BS, a byte above 127", std::string("\0\x7f\b\xe9", 4), {0, 3, 127, 8, 0xe9}},
  };
  for (const auto& c : cases) {
    std::vector<int> expected{0, kPasteBegins};
    expected.insert(expected.end(), c.keys.begin(), c.keys.end());
    expected.push_back('y');
    EXPECT_EQ(Decode(Concat({Bytes("\x1b[200~" + c.pasted + "\x1b[201~y")})), expected) << c.name;
  }
  EXPECT_EQ(Decode(Bytes("\x1b[200~\x1b[201~y")), (std::vector<int>{'y'}));  // nothing pasted
  EXPECT_EQ(Decode(Bytes("\x1b[201~y")), (std::vector<int>{'y'}));           // an end alone
  // An end that never comes: the paste ends at a pause, and what follows is typed.
  EXPECT_EQ(Decode(Concat({Bytes("\x1b[200~1\x1b"), {kPause}, Bytes("\x1b[D")})),
            (std::vector<int>{0, kPasteBegins, '1', 27, 0, 75}));
  // ESC pressed just before the paste.
  EXPECT_EQ(Decode(Bytes("\x1b\x1b[200~1\x1b[201~")), (std::vector<int>{27, 0, kPasteBegins, '1'}));
}

// A paste longer than a part is read a part at a time in bounded memory; a
// CR CR pair cut by a part's end is still one line end.
TEST(KeyDecoder, LongPasteTakenInParts) {
  const std::string text = std::string(KeyDecoder::kMaxPastePart - 1, '1') + "\r\r2\r\r";
  const std::vector<int> codes = Decode(Bytes("\x1b[200~" + text + "\x1b[201~"));
  ASSERT_EQ(codes.size(), 2 + KeyDecoder::kMaxPastePart - 1 + 3);
  EXPECT_EQ(std::vector<int>(codes.end() - 4, codes.end()), (std::vector<int>{'1', 13, '2', 13}));
  // A part of line ends alone: 70000 CRs, every line end doubled in each part.
  const std::vector<int> enters = Decode(Bytes("\x1b[200~" + std::string(70000, '\r') + "\x1b[201~"));
  EXPECT_EQ(std::count(enters.begin(), enters.end(), 13), 35000);
}

// The final prompt takes a pasted line whole, as it takes a piped one: its
// first byte answers and the rest goes with it; a pasted ESC ends nothing.
TEST(KeyDecoder, PastedLineAnswersTheFinalPrompt) {
  ScriptedBytes bytes(
      Bytes("\x1b[200~\r12\r\x1b"
            "9\r5\x1b[201~"));
  KeyDecoder decoder(bytes);
  EXPECT_EQ(decoder.NextAnswer(), (Key{kPasteBegins, true}));
  EXPECT_EQ(decoder.NextAnswer(), (Key{13, false}));
  EXPECT_EQ(decoder.NextAnswer(), (Key{'1', false}));
  EXPECT_EQ(decoder.NextAnswer(), (Key{255, true}));
  EXPECT_EQ(decoder.NextAnswer(), (Key{'5', false}));
  EXPECT_EQ(decoder.NextAnswer(), std::nullopt);
}

// Memory stays bounded whatever follows ESC [: a long sequence is read to its
// end and is one key no part of the dialogue acts on.
TEST(KeyDecoder, OverlongSequencesAreDroppedWhole) {
  for (const std::size_t n : {std::size_t{33}, std::size_t{100000}}) {
    const std::vector<int> codes = Decode(Concat({Bytes("\x1b[" + std::string(n, '1') + "~"), Bytes("y")}));
    EXPECT_EQ(codes, (std::vector<int>{0, 255, 'y'})) << n;
  }
  // Up to 32 parameter bytes are still read as the key they name.
  EXPECT_EQ(Decode(Bytes("\x1b[" + std::string(31, '0') + "1~")), (std::vector<int>{0, 71}));
}

TEST(KeyDecoder, AltWithAKeyGivesItsScanCode) {
  const struct {
    char key;
    int code;
  } cases[] = {{'q', 16}, {'Q', 16}, {']', 27},  {'}', 27}, {'1', 2},  {'!', 2},  {'0', 11}, {'=', 13},
               {'a', 30}, {'`', 41}, {'\\', 43}, {'z', 44}, {'/', 53}, {'?', 53}, {' ', 57}, {'m', 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(Decode({27, c.key}), (std::vector<int>{0, c.code})) << c.key;
  }
}

TEST(KeyDecoder, SequenceCutOffByTheWait) {
  EXPECT_EQ(Decode({27, '[', kPause, '1'}), (std::vector<int>{27, '[', '1'}));
  EXPECT_EQ(Decode({27, '[', '1', kPause, '~'}), (std::vector<int>{27, '[', '1', '~'}));
  EXPECT_EQ(Decode({27, 'O', kPause, 'D'}), (std::vector<int>{27, 'O', 'D'}));
  EXPECT_EQ(Decode({27, '[', '[', kPause, 'A'}), (std::vector<int>{27, '[', '[', 'A'}));
  EXPECT_EQ(Decode({27, '['}), (std::vector<int>{27, '['}));  // the input ends
  // A byte that cannot continue a sequence: ESC, then the bytes read afresh.
  EXPECT_EQ(Decode(Bytes("\x1b[1\x1b[D")), (std::vector<int>{27, '[', '1', 0, 75}));
  EXPECT_EQ(Decode(Bytes("\x1b[\r")), (std::vector<int>{27, '[', 13}));
}

// rxvt's keys with Shift, Ctrl or both end in $, ^ or @, its Alt with a key
// that has a sequence is ESC and that sequence, and its Shift and Ctrl with an
// arrow have lower-case finals: each is one key the dialogue gives no meaning.
TEST(KeyDecoder, RxvtSequencesAreOneKeyEach) {
  for (const std::string bytes :
       {"\x1b[7$",     "\x1b[8$",    "\x1b[3$",  "\x1b[2$", "\x1b[5$",  "\x1b[23$",   "\x1b[7^",
        "\x1b[8^",     "\x1b[3^",    "\x1b[11^", "\x1b[7@", "\x1b[24@", "\x1b\x1b[D", "\x1b\x1b[12~",
        "\x1b\x1b[7$", "\x1b\x1bOA", "\x1b[a",   "\x1b[d",  "\x1bOa",   "\x1bOc"}) {
    EXPECT_EQ(Decode(Concat({Bytes(bytes), Bytes("y")})), (std::vector<int>{0, 255, 'y'}))
        << testing::PrintToString(bytes);
  }
}

// Whatever the terminal reports, and what it answers while an answer is
// awaited, is read to its end and gives no key at all: no byte of it reaches
// an entry, and none of it answers the final prompt.
TEST(KeyDecoder, AnswersAndReportsAreNoKeys) {
  for (const std::string bytes : {
           "\x1b]11;rgb:ffff/ffff/ffff\x07",    // the background, ended by BEL
           "\x1b]11;rgb:fdfd/f6f6/e3e3\x1b\\",  // or by ST
           "\x1b]10;rgb:0/0/0\x07",             // the foreground
           "\x1b]4;1;rgb:cdcd/0000/0000\x07",   // a palette colour
           "\x1bP1$r0m\x1b\\",                  // a setting
           "\x1bP>|XTerm(379)\x1b\\",           // the version
           "\x1bP!|00000000\x1b\\",             // tertiary attributes
           "\x1b[?62;22c",                      // primary attributes
           "\x1b[>41;379;0c",                   // secondary attributes
           "\x1b[?1u",                          // keyboard flags
           "\x1b[?2004;1$y",                    // a private mode
           "\x1b[2;1$y",                        // a mode
           "\x1b[0n",                           // status
           "\x1b[24;80R",                       // the cursor's position
           "\x1b[8;24;80t",                     // the window's size
           "\x1b[2;1;1;112;112;1;0x",           // terminal parameters
           "\x1b[I",
           "\x1b[O",         // focus
           "\x1b[<0;12;5M",  // the mouse
       }) {
    EXPECT_EQ(DecodeAwaitingAnswers(Concat({Bytes("1"), Bytes(bytes), Bytes("y")})), (std::vector<int>{'1', 'y'}))
        << testing::PrintToString(bytes);
  }
  // A terminator's ESC without its backslash begins the next key.
  EXPECT_EQ(DecodeAwaitingAnswers(Bytes("\x1b]11;x\x1b[D")), (std::vector<int>{0, 75}));
}

// ESC ] and ESC P begin an answer only while one is awaited: otherwise they
// are Alt+] and Alt+P, and every key after them counts, however briskly it
// is typed. An answer that never ends stops at the next key a person could
// type: a byte after a pause of 100 ms, or past the longest answer.
TEST(KeyDecoder, KeysAreNotAnswers) {
  const std::vector<int> typed = {'5', 13, '-', '3', 13, '2', 13};
  const auto then = [&](std::vector<int> first) {
    first.insert(first.end(), typed.begin(), typed.end());
    return first;
  };
  const struct {
    const char* name;
    std::vector<int> script;
    bool awaited;
    std::vector<int> keys;
  } cases[] = {
      {"Alt+] then keys at 50 ms", Concat({Bytes("\x1b]"), TypedAtGaps("5\r-3\r2\r", 50)}), false, then({0, 27})},
      {"Alt+] with the keys at once", Bytes("\x1b]5\r-3\r2\r"), false, then({0, 27})},
      {"Alt+] and digits",
       Bytes("\x1b]11;rgb:0/0/0\x07"),
       false,
       {0, 27, '1', '1', ';', 'r', 'g', 'b', ':', '0', '/', '0', '/', '0', 7}},
      {"Alt+P then keys at 50 ms", Concat({Bytes("\x1bP"), TypedAtGaps("5\r-3\r2\r", 50)}), false, then({0, 25})},
      {"Alt+P and a parameter byte", Bytes("\x1bP1$r"), false, {0, 25, '1', '$', 'r'}},
      {"an answer that never ends, then keys at 50 ms after a pause",
       Concat({Bytes("\x1b]11;rgb:ff"), {ScriptedBytes::Gap(150)}, TypedAtGaps("5\r-3\r2\r", 50)}), true, typed},
      {"a DCS answer that never ends",
       Concat({Bytes("\x1bP>|XTerm"), {ScriptedBytes::Gap(150)}, TypedAtGaps("5\r-3\r2\r", 50)}), true, typed},
      {"the terminator of an answer that paused", Concat({Bytes("\x1b]11;rgb:ff"), {kPause}, Bytes("\x07"), typed}),
       true, typed},
      {"the attributes answer last: nothing more is awaited",
       Concat({Bytes("\x1b[?62;22c\x1b]"), TypedAtGaps("5\r-3\r2\r", 50)}), true, then({0, 27})},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.script, c.awaited), c.keys) << c.name;

  // The bound: past the longest answer, the bytes are typed.
  const std::string endless = "\x1b]11;" + std::string(2000, 'f') + "z";
  const std::vector<int> codes = DecodeAwaitingAnswers(Bytes(endless));
  EXPECT_EQ(codes.size(), endless.size() - 2 - 1 - KeyDecoder::kMaxAnswerBytes);
  EXPECT_EQ(codes.back(), 'z');
}

// Answers are awaited for as long as the terminal says: here, 200 ms of the
// script's clock.
TEST(KeyDecoder, AnswersAwaitedOnlyWithinTheWait) {
  const std::string answer = "\x1b]11;rgb:0/0/0\x07";
  ScriptedBytes bytes(Concat({Bytes(answer), {ScriptedBytes::Gap(300)}, Bytes(answer.substr(0, 4))}));
  KeyDecoder decoder(bytes, [&] { return bytes.NowMs() < 200; });
  EXPECT_EQ(DecodeAll(decoder), (std::vector<int>{0, 27, '1', '1'}));
}

// Alt+] and Alt+P stay keys: nothing that an answer begins with follows
// them at once.
TEST(KeyDecoder, AltBracketAndAltPAreKeys) {
  EXPECT_EQ(DecodeAwaitingAnswers(Bytes("\x1b]")), (std::vector<int>{0, 27}));
  EXPECT_EQ(DecodeAwaitingAnswers({27, ']', kPause, '1'}), (std::vector<int>{0, 27, '1'}));
  EXPECT_EQ(DecodeAwaitingAnswers(Bytes("\x1b]a")), (std::vector<int>{0, 27, 'a'}));
  EXPECT_EQ(DecodeAwaitingAnswers(Bytes("\x1bP")), (std::vector<int>{0, 25}));
  EXPECT_EQ(DecodeAwaitingAnswers(Bytes("\x1bPq")), (std::vector<int>{0, 25, 'q'}));
}

// Bytes that are no key do not count as a key at hand: after a paste that
// ends with its marker, the caller knows that the next key means a wait.
TEST(KeyDecoder, KeyReadyLooksPastWhatIsNoKey) {
  ScriptedBytes bytes(Concat({Bytes("\x1b[200~2\r\x1b[201~"),
                              {kPause},
                              Bytes("a\x1b[?62;22c"
                                    "b")}));
  KeyDecoder decoder(bytes);
  EXPECT_TRUE(decoder.KeyReady());
  EXPECT_EQ(decoder.Next(), (Key{kPasteBegins, true}));
  EXPECT_TRUE(decoder.KeyReady());
  EXPECT_EQ(decoder.Next()->code, '2');
  EXPECT_TRUE(decoder.KeyReady());
  EXPECT_EQ(decoder.Next()->code, 13);
  EXPECT_FALSE(decoder.KeyReady());  // only the marker was left
  EXPECT_EQ(decoder.Next()->code, 'a');
  EXPECT_TRUE(decoder.KeyReady());  // b, past the answer
  EXPECT_EQ(decoder.Next()->code, 'b');
  EXPECT_FALSE(decoder.KeyReady());
  EXPECT_EQ(decoder.Next(), std::nullopt);
}

}  // namespace
}  // namespace zquad
