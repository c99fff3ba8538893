#include "console/io/whole_lines_at_end.h"

namespace zquad {

// Windows sends a console program none of these signals: Ctrl+C and the
// window's closing reach the console's own handler.
bool CatchEndingSignalsFor(int) { return false; }

}  // namespace zquad
