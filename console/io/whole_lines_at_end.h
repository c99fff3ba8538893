#pragma once

#include <csignal>

namespace zquad {

class OutputBuffer;

// When a signal ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT; SIGPIPE
// and SIGXFSZ too), standard output's file or pipe is left with whole lines
// only: the whole lines its
// buffer holds are written first, and the line being made is left out. A
// signal handler reaches nothing but globals, so the buffer is kept here.

// The buffer whose whole lines are written at such an end; one at a time.
void KeepWholeLinesAtEnd(OutputBuffer& output);
void ForgetWholeLinesAtEnd(const OutputBuffer& output);

// For output on fd that is no terminal (a file or a pipe, whose reader
// takes lines as records): catches the signals named above, where they are
// not ignored or handled already, with a handler that writes the whole lines
// and then ends the program by the signal; whether fd is such an output.
// Once is enough; the platform's half.
bool CatchEndingSignalsFor(int fd);

// For a handler about to end the program: true once the whole lines are
// written; false while held output is being written or moved, which the
// handler cannot tell the state of. The signal is then raised again as soon
// as that is done, and the handler must return. A second signal in that time
// gets true at once, without more output, so that a reader who takes nothing
// cannot keep the program from ending.
bool WriteWholeLinesBeforeEnding(int signal) noexcept;

// Held output is written or moved for as long as one of these lives.
class MovingHeldOutput {
 public:
  MovingHeldOutput() noexcept;
  ~MovingHeldOutput();
  MovingHeldOutput(const MovingHeldOutput&) = delete;
  MovingHeldOutput& operator=(const MovingHeldOutput&) = delete;
};

}  // namespace zquad
