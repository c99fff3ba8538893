#pragma once

namespace zquad {

// Windows has no SIGPIPE: a write whose reader has gone ends the process as
// the signal would. What the console must put back first is registered here
// by the console that took it.
void BeforeEndingForGoneReader(void (*giveBack)());

}  // namespace zquad
