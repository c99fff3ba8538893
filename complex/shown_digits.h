#pragma once

// Whether the digits the program shows of a part (at most seven decimals, a
// part below 1e-7 left out) are the same for every value within an error
// bound of it: then the shown text is the true value's, whichever value
// within the bound is the true one.

namespace zquad {

// Decided only for parts below 1e9 in magnitude; larger ones are never
// settled here.
bool ShownDigitsSettled(double part, double error);

}  // namespace zquad
