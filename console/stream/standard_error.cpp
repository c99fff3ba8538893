#include "console/stream/standard_error.h"

#include <string>

#include "console/io/descriptors.h"
#include "console/io/output_buffer.h"

namespace zquad {

// Nothing is left to report a failure of standard error itself on.
void StandardError::WriteMessage(std::string_view line) {
  OutputBuffer err(kStandardError);
  err.Append(line);
  err.Append('\n');
  err.Flush();
}

}  // namespace zquad
