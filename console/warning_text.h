#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "console/coefficient.h"
#include "console/glyphs.h"

namespace zquad {

// Typed bytes within a warning, which names them as glyph text.
struct Typed {
  std::string_view bytes;
};

// A coefficient's entry refused, kMalformed or kZero, in the words every
// warning for one uses: "b is not a coefficient: TEXT", "a must not be 0".
struct Refusal {
  std::string_view name;
  EntryVerdict verdict;
  std::string_view entry;
};

inline void AppendPart(std::string& text, std::string_view part) { text.append(part); }
inline void AppendPart(std::string& text, Typed typed) { AppendGlyphText(text, typed.bytes); }
template <std::integral Number>
void AppendPart(std::string& text, Number number) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}
inline void AppendPart(std::string& text, const Refusal& refusal) {
  text.append(refusal.name);
  if (refusal.verdict == EntryVerdict::kZero) {
    text.append(" must not be 0");
    return;
  }
  text.append(" is not a coefficient: ");
  AppendGlyphText(text, refusal.entry);
}

// "zquad: " and the parts, made in `text`, which keeps its room from one
// warning to the next: a long input with many refused lines costs no
// allocation per warning.
template <typename... Parts>
const std::string& WarningText(std::string& text, const Parts&... parts) {
  text.assign("zquad: ");
  (AppendPart(text, parts), ...);
  return text;
}

}  // namespace zquad
