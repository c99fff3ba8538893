#include "console/stream/standard_error.h"

#include <string>

#include "console/io/descriptors.h"
#include "console/io/output_buffer.h"

namespace zquad {

// In one write, so that the line stays whole among other writers' lines.
// Nothing is left to report a failure of standard error itself on.
void StandardError::WriteMessage(std::string_view line) {
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line);
  text.push_back('\n');
  WriteAll(kStandardError, text);
}

}  // namespace zquad
