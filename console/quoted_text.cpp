#include "console/quoted_text.h"

#include <algorithm>
#include <cstring>

namespace zquad {

namespace {

bool IsPlainAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F && byte != '\\'; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of a character at
// the front of `bytes`, or 0: no overlong forms, no surrogates, nothing
// beyond U+10FFFF, and no C1 control (U+0080 to U+009F).
std::size_t ReadableSequence(std::string_view bytes) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // The bounds of the second byte, which rule out the forms above.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(byte(k))) return 0;
  }
  return length;
}

// The code point of a well-formed sequence of `length` bytes.
char32_t CodePoint(std::string_view sequence, std::size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = static_cast<unsigned char>(sequence[0]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  return point;
}

// Characters that show nothing where they stand, or change how the text
// around them shows (bidirectional overrides can reorder a whole line, line
// separators break it): a quote writes their bytes as escapes, so that what
// is seen is what was written.
bool HidesOrMoves(char32_t point) {
  return point == 0x00AD || point == 0x061C || point == 0x180E || (point >= 0x200B && point <= 0x200F) ||
         (point >= 0x2028 && point <= 0x202E) || (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF ||
         (point >= 0xFFF9 && point <= 0xFFFB);
}

char Named(unsigned char byte) {
  switch (byte) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    case '\\':
      return '\\';
    default:
      return '\0';
  }
}

char* WriteEscape(char* out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  *out++ = '\\';
  if (const char name = Named(byte)) {
    *out++ = name;
    return out;
  }
  *out++ = 'x';
  *out++ = kHex[byte >> 4];
  *out++ = kHex[byte & 0xF];
  return out;
}

}  // namespace

// The usual text is plain ASCII throughout and is copied whole.
char* WriteQuotedText(char* out, std::string_view bytes, Readable readable) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return IsPlainAscii(static_cast<unsigned char>(c)); })) {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (IsPlainAscii(byte)) {
      *out++ = bytes[pos++];
      continue;
    }
    std::size_t length = readable == Readable::kUtf8 && byte >= 0x80 ? ReadableSequence(bytes.substr(pos)) : 0;
    if (length > 0 && HidesOrMoves(CodePoint(bytes.substr(pos), length))) length = 0;
    if (length == 0) {
      out = WriteEscape(out, byte);
      ++pos;
      continue;
    }
    std::memcpy(out, bytes.data() + pos, length);
    out += length;
    pos += length;
  }
  return out;
}

void AppendQuotedText(std::string& text, std::string_view bytes, Readable readable) {
  const std::size_t start = text.size();
  text.resize(start + kLongestQuotedByte * bytes.size());
  text.resize(static_cast<std::size_t>(WriteQuotedText(text.data() + start, bytes, readable) - text.data()));
}

}  // namespace zquad
