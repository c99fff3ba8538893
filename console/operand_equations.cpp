#include "console/operand_equations.h"

#include "numtext/entry.h"

namespace zquad {

bool OperandEquations::Next(SourcedEquation& into) {
  if (operands_.size() - next_ < 3) return false;
  into = SourcedEquation{};
  for (std::size_t k = 0; k < 3; ++k, ++next_) {
    into.entries[k] = operands_[next_];
    into.places[k] = static_cast<long>(next_ + 1);
    if (!into.tooLong && into.entries[k].size() > kLongestEntry) into.tooLong = k;
  }
  return true;
}

}  // namespace zquad
