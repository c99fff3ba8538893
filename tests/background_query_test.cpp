#include "console/terminal/background_query.h"

#include <gtest/gtest.h>

#include <string>

#include "console/key_decoder.h"
#include "string_bytes.h"

namespace zquad {
namespace {

// The terminal's answers arrive among the keys typed meanwhile; the keys are
// kept in order and no byte of an answer is left among them.
TEST(SeparateAnswers, KeysKeptAnswersTakenOut) {
  const struct {
    const char* bytes;
    std::optional<double> red;  // of the background
    bool attributes;
    const char* typed;
  } cases[] = {
      {"\x1b]11;rgb:ffff/ffff/ffff\x07\x1b[?62;22c", 1.0, true, ""},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[?1;2c", 0.0, true, ""},
      {"12\x1b]11;rgb:ffff/ffff/ffff\x07"
       "3\x1b[?6c"
       "4",
       1.0, true, "1234"},
      {"\x1b[?64;1;2c", std::nullopt, true, ""},                  // no OSC 11: the attributes end the wait
      {"a\x1b[Db\x1b[?6c", std::nullopt, true, "a\x1b[Db"},       // an arrow typed meanwhile stays a key
      {"\x1b]11;rgb:ff", std::nullopt, false, "\x1b]11;rgb:ff"},  // cut off by the wait: left to the decoder
      {"\x1b[?6", std::nullopt, false, "\x1b[?6"},
      {"x\x1b", std::nullopt, false, "x\x1b"},               // ESC typed at the very end stays
      {"\x1b]10;rgb:0/0/0\x07z", std::nullopt, false, "z"},  // another colour's answer is dropped too
      // tmux's own answer, then the one of the terminal it passed the question to
      {"\x1b]11;rgb:0/0/0\x07\x1b]11;rgb:ffff/ffff/ffff\x07\x1b[?62c", 0.0, true, ""},
  };
  for (const auto& c : cases) {
    const TerminalAnswers answers = SeparateAnswers(c.bytes);
    const std::optional<double> red = answers.background ? std::optional(answers.background->red) : std::nullopt;
    EXPECT_EQ(red, c.red) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(answers.deviceAttributes > 0, c.attributes) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(answers.typed, c.typed) << ::testing::PrintToString(std::string(c.bytes));
  }
}

// The rest of an answer that the wait cut off arrives later, after the first
// keys have been typed: while answers are still awaited (the attributes,
// asked last, have not come), the decoder reads the whole answer and no key
// of it.
TEST(SeparateAnswers, AnAnswerCutOffNeverReachesTheKeys) {
  const TerminalAnswers answers = SeparateAnswers("1\x1b]11;rgb:ff");
  EXPECT_EQ(answers.deviceAttributes, 0);
  testing::StringBytes bytes(answers.typed +
                             "ff/ffff/ffff\x07"
                             "2\x1b[?62;22c");
  KeyDecoder decoder(bytes, [] { return true; });
  std::string keys;
  while (const auto key = decoder.Next()) keys += static_cast<char>(key->code);
  EXPECT_EQ(keys, "12");
}

// tmux answers the plain question and passes on what is wrapped for it
// (where allow-passthrough is on): two answers of the attributes, its own
// first. GNU screen passes on its DCS string and is asked nothing itself.
TEST(QuestionFor, PlainOrPassedOn) {
  const struct {
    bool tmux, screen;
    const char* bytes;
    int attributeAnswers;
  } cases[] = {
      {false, false, "\x1b]11;?\x07\x1b[c", 1},
      {true, false, "\x1b]11;?\x07\x1bPtmux;\x1b\x1b]11;?\x07\x1b\x1b[c\x1b\\\x1b[c", 2},
      {true, true, "\x1b]11;?\x07\x1bPtmux;\x1b\x1b]11;?\x07\x1b\x1b[c\x1b\\\x1b[c", 2},
      {false, true, "\x1bP\x1b]11;?\x07\x1b[c\x1b\\", 1},
  };
  for (const auto& c : cases) {
    const BackgroundQuestion question = QuestionFor(c.tmux, c.screen);
    EXPECT_EQ(question.bytes, c.bytes) << c.tmux << c.screen;
    EXPECT_EQ(question.attributeAnswers, c.attributeAnswers) << c.tmux << c.screen;
  }
  // tmux's own answers, then those of the terminal it passed the question to.
  const TerminalAnswers both = SeparateAnswers("\x1b[?1;2c\x1b]11;rgb:ffff/ffff/ffff\x07\x1b[?64;1c");
  EXPECT_EQ(both.deviceAttributes, 2);
  EXPECT_EQ(both.background->red, 1.0);
}

}  // namespace
}  // namespace zquad
