#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "console/coefficient.h"
#include "console/glyphs.h"
#include "console/quoted_text.h"

namespace zquad {

// Typed bytes within a warning, which names them as glyph text.
struct Typed {
  std::string_view bytes;
};

// Bytes from a script (an operand, a batch line, a file's name), quoted as
// they were written for a reader that shows `readable`.
struct Quoted {
  std::string_view bytes;
  Readable readable;
};

// A coefficient's entry refused, kMalformed or kZero, in the words every
// warning for one uses: "b is not a coefficient: TEXT", "a must not be 0".
// A typed entry is named as glyph text; one from a script is quoted, with
// the notation's reason where it is more than that the text is not in it.
struct RefusedEntry {
  std::string_view name;
  Judgement judgement;
  std::string_view entry;
  std::optional<Readable> quoted;  // nothing: glyph text
};

inline void AppendPart(std::string& text, std::string_view part) { text.append(part); }
inline void AppendPart(std::string& text, Typed typed) { AppendGlyphText(text, typed.bytes); }
template <std::integral Number>
void AppendPart(std::string& text, Number number) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}
inline void AppendPart(std::string& text, Quoted quoted) { AppendQuotedText(text, quoted.bytes, quoted.readable); }
inline void AppendPart(std::string& text, const RefusedEntry& refused) {
  text.append(refused.name);
  if (refused.judgement.verdict == EntryVerdict::kZero) {
    text.append(" must not be 0");
    return;
  }
  text.append(" is not a coefficient: ");
  if (!refused.quoted) {
    AppendGlyphText(text, refused.entry);
    return;
  }
  AppendQuotedText(text, refused.entry, *refused.quoted);
  if (refused.judgement.reason != Refusal::kNotNotation) {
    text.append(" (");
    text.append(RefusalWords(refused.judgement.reason));
    text.append(")");
  }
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
