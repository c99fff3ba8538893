#pragma once

#include <string>
#include <string_view>

#include "complex/complex.h"
#include "numtext/entry.h"

namespace zquad {

// An accepted coefficient, with its entry as it was kept (a decimal comma
// stays a comma).
struct Coefficient {
  Complex value;
  std::string entry;
  long line = 0;  // the input line it came from; 0 for keys typed at a terminal
};

// What becomes of a coefficient's entry; kUnfinished for the last line of an
// input that ended before the entry was given.
enum class EntryVerdict { kAccepted, kMalformed, kZero, kUnfinished };

// What became of an entry, and why the notation refused it where it did.
struct Judgement {
  EntryVerdict verdict = EntryVerdict::kAccepted;
  Refusal reason = Refusal::kNone;
};

// Reads an entry in the notation: kAccepted with its value in `value`,
// kMalformed, or, with refuseZero, kZero for a value that equals zero.
Judgement JudgeEntry(std::string_view entry, Notation notation, bool refuseZero, Complex& value);

}  // namespace zquad
