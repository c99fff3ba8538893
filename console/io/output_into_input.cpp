#include "console/io/output_into_input.h"

#include "console/io/descriptors.h"

namespace zquad {

std::optional<int> OutputIntoInput(int input, std::span<const int> outputs) {
  for (const int output : outputs) {
    if (WritesWhatItReads(input, output)) return output;
  }
  return std::nullopt;
}

}  // namespace zquad
