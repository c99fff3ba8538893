#include "console/stream/data_lines.h"
#include "data_line_text.h"

#include <gtest/gtest.h>

#include <string>

#include "console/glyphs.h"
#include "numtext/entry.h"
#include "numtext/format.h"

namespace zquad {
namespace {

using testing::DataLine;
using testing::JsonString;

// The texts are literals, which outlive the result.
EquationResult Result(std::string_view a, std::string_view b, std::string_view c, std::optional<std::string_view> delta,
                      int solutions, std::optional<std::string_view> z1, std::optional<std::string_view> z2) {
  EquationResult r;
  r.a = a;
  r.b = b;
  r.c = c;
  r.delta = delta;
  r.solutions = solutions;
  r.z1 = z1;
  r.z2 = z2;
  return r;
}

TEST(DataLines, TsvHasAHeaderAndJsonNone) {
  EXPECT_EQ(DataHeader(DataFormat::kTsv), "a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n");
  EXPECT_EQ(DataHeader(DataFormat::kJson), "");
}

TEST(DataLines, EachKindOfResult) {
  const struct {
    const char* what;
    EquationResult result;
    const char* tsv;
    const char* json;
  } cases[] = {
      {"two roots", Result("1", "-3", "2", "1", 2, "1", "2"), "1\t-3\t2\t1\t2\t1\t2\t\n",
       R"({"a":"1","b":"-3","c":"2","delta":"1","solutions":2,"z1":"1","z2":"2","line":null})"
       "\n"},
      {"a double root", Result("1", "2", "1", "0", 1, "-1", "-1"), "1\t2\t1\t0\t1\t-1\t-1\t\n",
       R"({"a":"1","b":"2","c":"1","delta":"0","solutions":1,"z1":"-1","z2":"-1","line":null})"
       "\n"},
      {"out of range, Delta shown", Result("1", "1e", "1", "90000", 0, std::nullopt, std::nullopt),
       "1\t1e\t1\t90000\t0\t\t\t\n",
       R"({"a":"1","b":"1e","c":"1","delta":"90000","solutions":0,"z1":null,"z2":null,"line":null})"
       "\n"},
      {"out of range, no Delta", Result("1", "1e", "1", std::nullopt, 0, std::nullopt, std::nullopt),
       "1\t1e\t1\t\t0\t\t\t\n",
       R"({"a":"1","b":"1e","c":"1","delta":null,"solutions":0,"z1":null,"z2":null,"line":null})"
       "\n"},
      {"a decimal comma stays", Result("1,5", "0", "-6", "36", 2, "-2", "2"), "1,5\t0\t-6\t36\t2\t-2\t2\t\n",
       R"({"a":"1,5","b":"0","c":"-6","delta":"36","solutions":2,"z1":"-2","z2":"2","line":null})"
       "\n"},
      // No entry the dialogue accepts holds these bytes; the lines stay whole anyway.
      {"control bytes and bytes from 128 as glyphs", Result("1\t2", "3\n4\r", "\x1b\x9b\x7f", "0", 1, "0", "0"),
       "1○2\t3◙4♪\t←¢⌂\t0\t1\t0\t0\t\n",
       R"({"a":"1○2","b":"3◙4♪","c":"←¢⌂","delta":"0","solutions":1,"z1":"0","z2":"0","line":null})"
       "\n"},
      {"quote and backslash", Result("\"", "\\", "i", "-4", 2, "-2i", "2i"), "\"\t\\\ti\t-4\t2\t-2i\t2i\t\n",
       R"({"a":"\"","b":"\\","c":"i","delta":"-4","solutions":2,"z1":"-2i","z2":"2i","line":null})"
       "\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataLine(DataFormat::kTsv, c.result), c.tsv) << c.what;
    EXPECT_EQ(DataLine(DataFormat::kJson, c.result), c.json) << c.what;
  }
}

// The line or argument of a, where the equation came from one.
TEST(DataLines, TheLineOfA) {
  EquationResult r = Result("1", "-3", "2", "1", 2, "1", "2");
  for (const long line : {1L, 4096L, 2147483647L}) {
    r.line = line;
    const std::string number = std::to_string(line);
    EXPECT_EQ(DataLine(DataFormat::kTsv, r), "1\t-3\t2\t1\t2\t1\t2\t" + number + "\n");
    EXPECT_EQ(DataLine(DataFormat::kJson, r),
              R"({"a":"1","b":"-3","c":"2","delta":"1","solutions":2,"z1":"1","z2":"2","line":)" + number + "}\n");
  }
}

// Every byte in every entry: TSV gets its glyph text, JSON that text as a
// JSON string; ASCII runs and single odd bytes alike. The values beside
// them stand as they are.
TEST(DataLines, EveryByteOfAnEntryAsItsGlyphs) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string odd(1, static_cast<char>(byte));
    for (const std::string& field : {odd, "1" + odd + "2i", odd + odd + "-3"}) {
      SCOPED_TRACE(byte);
      const EquationResult r = Result(field, "b", field, "-0.5+2i", 2, "1.25", "-i");
      const std::string g = GlyphText(field);
      EXPECT_EQ(DataLine(DataFormat::kTsv, r), g + "\tb\t" + g + "\t-0.5+2i\t2\t1.25\t-i\t\n");
      const std::string j = JsonString(g);
      EXPECT_EQ(DataLine(DataFormat::kJson, r),
                R"({"a":)" + j + R"(,"b":"b","c":)" + j +
                    R"(,"delta":"-0.5+2i","solutions":2,"z1":"1.25","z2":"-i","line":null})" + "\n");
    }
  }
}

// The bound holds for the longest fields, each byte of an entry its longest
// glyph.
TEST(DataLines, TheLongestLinesStayWithinTheirCapacity) {
  const std::string entry(kLongestEntry, '\xdb'), value(kComplexTextCapacity, '9');
  for (const EquationResult& r : {Result(entry, entry, entry, value, 2, value, value),
                                  Result("", "", "", std::nullopt, 0, std::nullopt, std::nullopt)}) {
    for (const DataFormat format : {DataFormat::kTsv, DataFormat::kJson}) {
      EXPECT_LE(DataLine(format, r).size(), DataLineCapacity(r));
    }
  }
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonString(""), R"("")");
  EXPECT_EQ(JsonString("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(JsonString(std::string("\x00\x01\t\n\x1f ", 6)), R"("\u0000\u0001\u0009\u000a\u001f ")");
  // UTF-8 and DEL pass as they are.
  EXPECT_EQ(JsonString("☺\x7f/"), "\"☺\x7f/\"");
}

}  // namespace
}  // namespace zquad
