#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zquad {

// What a warning's reader can show as it stands.
enum class Readable : std::uint8_t {
  // Text in UTF-8, as a UTF-8 locale shows it.
  kUtf8,
  // Printable ASCII only.
  kAscii,
};

// The most bytes a quoted byte takes: \xhh.
inline constexpr std::size_t kLongestQuotedByte = 4;

// A refused text as a warning quotes it, so that what was written can be
// told from the quote and no byte of it acts on the screen: readable text
// stands as it is (−3, é, with kUtf8), a backslash is doubled, and every
// other byte is a C escape: \a \b \t \n \v \f \r for those control codes,
// \xhh (lower-case hex) for the rest, one escape for each byte of an invalid
// or control sequence (\x1b, \x7f, \xc2\x9b, \xe2) and of a character that
// shows nothing or moves the text around it (a byte order mark, a zero-width
// space, a bidirectional override). The text is written from
// `out` on, which has room for kLongestQuotedByte bytes for each byte; gives
// the end of what it wrote.
char* WriteQuotedText(char* out, std::string_view bytes, Readable readable);

// The same at the end of `text`.
void AppendQuotedText(std::string& text, std::string_view bytes, Readable readable);

}  // namespace zquad
