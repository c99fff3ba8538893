#pragma once

#include <optional>
#include <span>

namespace zquad {

// The first of the outputs that writes into the regular file read through
// `input`, by whatever name either was opened: what is written there would
// be read back as input and grow the file without end. Asked of each input
// before anything is read from it.
std::optional<int> OutputIntoInput(int input, std::span<const int> outputs);

}  // namespace zquad
