#pragma once

#include <string_view>

#include "console/screen_output.h"
#include "console/solution.h"

namespace zquad {

// The lines of one equation as the dialogue shows them, and the scripts
// where they are shown: the prompts with their entries, and the result.

// "  a ? " for the coefficient named a.
void WritePrompt(ScreenOutput& screen, std::string_view name);
// An entry as it is shown once typed: the prompt, the entry and its line end.
void ShowEntry(ScreenOutput& screen, std::string_view name, std::string_view entry);
// An empty line, the Delta line, the solution or out-of-range line, and an
// empty line, in their colours.
void ShowSolution(ScreenOutput& screen, const ShownSolution& solution);

}  // namespace zquad
