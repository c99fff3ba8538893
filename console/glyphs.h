#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zquad {

// Printable ASCII, which stands for itself on every screen.
inline bool IsPrintableAscii(std::uint8_t byte) { return byte >= 32 && byte < 127; }

// The UTF-8 text of the code page 437 glyph for a byte: one column wide,
// never a control character. Printable ASCII stands for itself.
std::string_view Cp437Glyph(std::uint8_t byte);

// Bytes as the glyphs a screen shows for them, so that typed bytes written
// anywhere (a transcript, a message) can never act as control codes.
std::string GlyphText(std::string_view bytes);
// The same at the end of `text`.
void AppendGlyphText(std::string& text, std::string_view bytes);

// The most bytes a glyph's UTF-8 text takes.
inline constexpr std::size_t kLongestGlyph = 3;

// The same text written from `out` on, which has room for kLongestGlyph
// bytes for each byte; gives the end of what it wrote.
char* WriteGlyphText(char* out, std::string_view bytes);

}  // namespace zquad
