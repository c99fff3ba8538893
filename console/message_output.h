#pragma once

#include <string_view>

namespace zquad {

// Standard error, or a test's recording of it.
class MessageOutput {
 public:
  virtual ~MessageOutput() = default;
  virtual void WriteMessage(std::string_view line) = 0;
  // Messages held back reach their reader, as before a wait for a key.
  virtual void Flush() {}
};

}  // namespace zquad
