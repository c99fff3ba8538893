#include "console/io/standard_output_text.h"

#include "console/io/descriptors.h"
#include "console/io/output_buffer.h"

namespace zquad {

std::optional<int> WriteStandardOutput(std::string_view text) {
  OutputBuffer out(kStandardOutput);
  out.Append(text);
  out.Close();
  return out.Failure();
}

}  // namespace zquad
