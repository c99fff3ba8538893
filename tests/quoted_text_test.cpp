#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "console/quoted_text.h"

namespace zquad {
namespace {

std::string Quoted(std::string_view bytes, Readable readable = Readable::kUtf8) {
  std::string text = "kept ";
  AppendQuotedText(text, bytes, readable);
  EXPECT_EQ(text.substr(0, 5), "kept ");
  return text.substr(5);
}

TEST(QuotedText, ReadableTextStandsAndOtherBytesAreEscaped) {
  const struct {
    std::string bytes, utf8, ascii;
  } cases[] = {
      {"1e999", "1e999", "1e999"},
      {"\xe2\x88\x92"
       "3",
       "\xe2\x88\x92"
       "3",
       "\\xe2\\x88\\x923"},
      {"caf\xc3\xa9", "caf\xc3\xa9", "caf\\xc3\\xa9"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\\xf0\\x9f\\x98\\x80"},
      {"\xc2\xa0", "\xc2\xa0", "\\xc2\\xa0"},  // no-break space
      {"1\t2", "1\\t2", "1\\t2"},
      {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {"\x1b[31m", "\\x1b[31m", "\\x1b[31m"},
      {std::string("5\0", 2), "5\\x00", "5\\x00"},
      {"\x7f", "\\x7f", "\\x7f"},
      {"a\\x1b", "a\\\\x1b", "a\\\\x1b"},
      // Invalid UTF-8: a lone lead, a cut sequence, overlong forms, a
      // surrogate, beyond U+10FFFF, a stray continuation, bytes never used.
      {"\xe2", "\\xe2", "\\xe2"},
      {"\xe2\x88"
       "3",
       "\\xe2\\x883", "\\xe2\\x883"},
      {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf", "\\xe0\\x80\\xaf"},
      {"\xf0\x80\x80\xaf", "\\xf0\\x80\\x80\\xaf", "\\xf0\\x80\\x80\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
      {"\x80"
       "5",
       "\\x805", "\\x805"},
      {"\xff\xfe", "\\xff\\xfe", "\\xff\\xfe"},
      // Characters that show nothing or move the text around them: a byte
      // order mark, a zero-width space, a right-to-left override, a line
      // separator.
      {"\xef\xbb\xbf"
       "1",
       "\\xef\\xbb\\xbf1", "\\xef\\xbb\\xbf1"},
      {"1\xe2\x80\x8b"
       "2",
       "1\\xe2\\x80\\x8b2", "1\\xe2\\x80\\x8b2"},
      {"\xe2\x80\xae"
       "3-2i",
       "\\xe2\\x80\\xae3-2i", "\\xe2\\x80\\xae3-2i"},
      {"\xe2\x80\xa8", "\\xe2\\x80\\xa8", "\\xe2\\x80\\xa8"},
      // The C1 controls are controls in UTF-8 as well.
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J", "\\xc2\\x9b2J"},
      // The last characters of each length, and a cut one behind a good one.
      {"\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf", "\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf",
       "\\xdf\\xbf\\xef\\xbf\\xbf\\xf4\\x8f\\xbf\\xbf"},
      {"\xc3\xa9\xc3", "\xc3\xa9\\xc3", "\\xc3\\xa9\\xc3"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quoted(c.bytes), c.utf8) << c.utf8;
    EXPECT_EQ(Quoted(c.bytes, Readable::kAscii), c.ascii) << c.ascii;
  }
}

// Reads a quote back: the inverse the escapes are made for.
std::string Unquoted(std::string_view quoted) {
  std::string bytes;
  for (std::size_t pos = 0; pos < quoted.size(); ++pos) {
    if (quoted[pos] != '\\') {
      bytes += quoted[pos];
      continue;
    }
    const char name = quoted[++pos];
    const std::string_view names = "abtnvfr\\", codes = "\a\b\t\n\v\f\r\\";
    if (names.find(name) != std::string_view::npos) {
      bytes += codes[names.find(name)];
    } else {
      EXPECT_EQ(name, 'x');
      bytes += static_cast<char>(std::stoi(std::string(quoted.substr(pos + 1, 2)), nullptr, 16));
      pos += 2;
    }
  }
  return bytes;
}

// Any bytes at all: the quote holds no control byte (ASCII only where asked
// for), fits its room, and tells exactly what was written.
TEST(QuotedText, AnyBytesQuoteWithoutControlsAndReadBack) {
  std::mt19937_64 random(7);
  const std::string pieces[] = {"\xe2\x88\x92", "\xc3\xa9", "\xc2\x9b", "\\", "\x1b", "x", "\xf0\x9f\x98\x80"};
  for (int k = 0; k < 20000; ++k) {
    std::string bytes;
    for (auto n = static_cast<int>(random() % 12); n > 0; --n) {
      if (random() % 2) {
        bytes += static_cast<char>(random() % 256);
      } else {
        bytes += pieces[random() % std::size(pieces)];
      }
    }
    for (const Readable readable : {Readable::kUtf8, Readable::kAscii}) {
      const std::string quoted = Quoted(bytes, readable);
      ASSERT_LE(quoted.size(), kLongestQuotedByte * bytes.size());
      for (const char c : quoted) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte >= 0x20 && byte != 0x7f && (readable == Readable::kUtf8 || byte < 0x80)) << quoted;
      }
      for (std::size_t at = quoted.find('\xc2'); at != std::string::npos; at = quoted.find('\xc2', at + 1)) {
        ASSERT_GE(static_cast<unsigned char>(quoted[at + 1]), 0xa0) << quoted;  // no C1 control
      }
      ASSERT_EQ(Unquoted(quoted), bytes) << quoted;
    }
  }
}

}  // namespace
}  // namespace zquad
