#include "console/terminal_keys.h"

namespace zquad {

std::optional<Key> TerminalKeys::NextKey() {
  const std::optional<Key> key = decoder_.Next();
  if (!key) hungUp_ = true;
  return key;
}

}  // namespace zquad
