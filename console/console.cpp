#include "console/console.h"

namespace zquad {

RunEnd Console::End() const {
  RunEnd end = input_.End();
  if (const std::optional<int> error = output_.Failure()) end = {RunEnd::How::kOutputFailed, *error};
  end.warnings = output_.Warnings();
  return end;
}

}  // namespace zquad
