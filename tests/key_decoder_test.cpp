#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/byte_source.h"
#include "console/key_decoder.h"

namespace zquad {
namespace {

// Bytes from a script; a pause stands for a gap longer than any wait for
// the rest of a sequence.
class ScriptedBytes : public ByteSource {
 public:
  static constexpr int kPause = 1000;
  explicit ScriptedBytes(std::vector<int> script) : script_(script.begin(), script.end()) {}
  int Next(int timeoutMs) override {
    while (!script_.empty() && script_.front() == kPause) {
      if (timeoutMs == 0) return kTimedOut;  // a look at what is at hand waits for nothing
      script_.pop_front();
      if (timeoutMs != kWaitForever) return kTimedOut;
    }
    if (script_.empty()) return kEnded;
    const int b = script_.front();
    script_.pop_front();
    return b;
  }
  bool Ready() const override { return !script_.empty() && script_.front() != kPause; }

 private:
  std::deque<int> script_;
};

constexpr int kPause = ScriptedBytes::kPause;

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

std::vector<int> Decode(std::vector<int> script) {
  ScriptedBytes bytes(std::move(script));
  KeyDecoder decoder(bytes);
  return DecodeAll(decoder);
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

TEST(KeyDecoder, PastedTextMarkersAreNoKeys) {
  EXPECT_EQ(Decode(Bytes("\x1b[200~12\x1b[201~3")), (std::vector<int>{'1', '2', '3'}));
  EXPECT_EQ(Decode(Bytes("\x1b[201~")), (std::vector<int>{}));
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

// Whatever the terminal answers or reports, whenever it arrives, is read to
// its end and gives no key at all: no byte of it reaches an entry, and none
// of it answers the final prompt.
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
    EXPECT_EQ(Decode(Concat({Bytes("1"), Bytes(bytes), Bytes("y")})), (std::vector<int>{'1', 'y'}))
        << testing::PrintToString(bytes);
  }
  // An answer cut off is dropped as far as it came; what follows the pause is
  // typed.
  EXPECT_EQ(Decode(Concat({Bytes("\x1b]11;rgb:ff"), {kPause}, Bytes("z")})), (std::vector<int>{'z'}));
  // A terminator's ESC without its backslash begins the next key.
  EXPECT_EQ(Decode(Bytes("\x1b]11;x\x1b[D")), (std::vector<int>{0, 75}));
}

// Alt+] and Alt+P stay keys: nothing that an answer begins with follows
// them at once.
TEST(KeyDecoder, AltBracketAndAltPAreKeys) {
  EXPECT_EQ(Decode(Bytes("\x1b]")), (std::vector<int>{0, 27}));
  EXPECT_EQ(Decode({27, ']', kPause, '1'}), (std::vector<int>{0, 27, '1'}));
  EXPECT_EQ(Decode(Bytes("\x1b]a")), (std::vector<int>{0, 27, 'a'}));
  EXPECT_EQ(Decode(Bytes("\x1bP")), (std::vector<int>{0, 25}));
  EXPECT_EQ(Decode(Bytes("\x1bPq")), (std::vector<int>{0, 25, 'q'}));
}

// Bytes that are no key do not count as a key at hand: after a paste that
// ends with its marker, the caller knows that the next key means a wait.
TEST(KeyDecoder, KeyReadyLooksPastWhatIsNoKey) {
  ScriptedBytes bytes(Concat({Bytes("\x1b[200~2\r\x1b[201~"),
                              {kPause},
                              Bytes("a\x1b]11;rgb:0/0/0\x07"
                                    "b")}));
  KeyDecoder decoder(bytes);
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
