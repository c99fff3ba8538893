#pragma once

#include <string_view>

namespace zquad {

// Standard error, or a test's recording of it.
class MessageOutput {
 public:
  virtual ~MessageOutput() = default;
  virtual void WriteMessage(std::string_view line) = 0;
};

}  // namespace zquad
