#include "console/coefficient.h"

#include <optional>

#include "numtext/entry.h"

namespace zquad {

EntryVerdict JudgeEntry(std::string_view entry, bool refuseZero, Complex& value) {
  const std::optional<Complex> read = EntryValue(entry);
  if (!read) return EntryVerdict::kMalformed;
  if (refuseZero && ComplexEqual(*read, Complex{0.0, 0.0})) return EntryVerdict::kZero;
  value = *read;
  return EntryVerdict::kAccepted;
}

}  // namespace zquad
