#pragma once

namespace zquad {

// Whether a signal that ends the program writes standard output's whole
// lines first: those a person or a supervisor sends to end a run (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT), and those of a write (SIGPIPE, SIGXFSZ), which
// must let it be taken back; not those of a fault.
bool EndsAfterWholeLines(int signal);

}  // namespace zquad
