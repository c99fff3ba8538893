#include "console/terminal/background_query.h"

#include <gtest/gtest.h>

namespace zquad {
namespace {

// The terminal's answers arrive among the keys typed meanwhile; the keys are
// kept in order and no byte of an answer is left among them.
TEST(SeparateAnswers, KeysKeptAnswersTakenOut) {
  const struct {
    const char* bytes;
    std::optional<bool> light;
    bool attributes;
    const char* typed;
  } cases[] = {
      {"\x1b]11;rgb:ffff/ffff/ffff\x07\x1b[?62;22c", true, true, ""},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[?1;2c", false, true, ""},
      {"12\x1b]11;rgb:ffff/ffff/ffff\x07"
       "3\x1b[?6c"
       "4",
       true, true, "1234"},
      {"\x1b[?64;1;2c", std::nullopt, true, ""},             // no OSC 11: the attributes end the wait
      {"a\x1b[Db\x1b[?6c", std::nullopt, true, "a\x1b[Db"},  // an arrow typed meanwhile stays a key
      {"\x1b]11;rgb:ff", std::nullopt, false, ""},           // an answer cut off by the wait is dropped
      {"x\x1b", std::nullopt, false, "x\x1b"},               // ESC typed at the very end stays
      {"\x1b]10;rgb:0/0/0\x07z", std::nullopt, false, "z"},  // another colour's answer is dropped too
  };
  for (const auto& c : cases) {
    const TerminalAnswers answers = SeparateAnswers(c.bytes);
    EXPECT_EQ(answers.lightBackground, c.light) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(answers.deviceAttributes, c.attributes) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(answers.typed, c.typed) << ::testing::PrintToString(std::string(c.bytes));
  }
}

}  // namespace
}  // namespace zquad
