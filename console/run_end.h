#pragma once

namespace zquad {

// How a run of the program ended, or that it goes on: said by the keys and
// the console, passed up by the dialogue and the scripts' loop, and turned
// into a message and an exit status by the program's entry point alone.
struct RunEnd {
  enum class How {
    kGoingOn,         // the input has not ended
    kEscape,          // ESC at the final prompt
    kEndOfInput,      // the input ended between equations
    kWithinEquation,  // the input ended before the equation was complete
    kHungUp,          // the terminal went away
    kInputFailed,
    kOutputFailed,
  };
  How how = How::kGoingOn;
  int error = 0;     // errno of the failed read or write
  int warnings = 0;  // lines or arguments that were not taken as written
};

}  // namespace zquad
