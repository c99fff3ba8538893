#pragma once

#include <string>
#include <string_view>

namespace zquad {

// Turns the bytes of pasted text, in place, into the keys the same text
// gives when it is piped: CR LF, LF and CR each end one line and become one
// CR (Enter), every other byte stays as it is. A terminal that pastes CR LF
// line ends as CR CR sends every line end doubled: where each run of line
// ends in the text is bare CRs in even number, each pair of them is one line
// end. The keys are never more than the bytes, so no memory is taken.
void TurnIntoPastedKeys(std::string& text);

}  // namespace zquad
