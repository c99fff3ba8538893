#pragma once

#include <string_view>

#include "console/message_output.h"

namespace zquad {

// Messages on standard error, one line each, written at once.
class StandardError : public MessageOutput {
 public:
  void WriteMessage(std::string_view line) override;
};

}  // namespace zquad
