#include "console/coefficient.h"

namespace zquad {

Judgement JudgeEntry(std::string_view entry, Notation notation, bool refuseZero, Complex& value) {
  const EntryReading read = ReadEntry(entry, notation);
  if (read.refusal != Refusal::kNone) return {EntryVerdict::kMalformed, read.refusal};
  if (refuseZero && ComplexEqual(read.value, Complex{0.0, 0.0})) return {EntryVerdict::kZero, Refusal::kNone};
  value = read.value;
  return {};
}

}  // namespace zquad
