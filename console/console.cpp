#include "console/console.h"

namespace zquad {

void Console::WriteLine(std::string_view text) {
  screen_.Write(text);
  screen_.EndLine();
}

std::optional<std::uint8_t> Console::ReadKey() {
  if (pendingExtended_) {
    const std::uint8_t code = *pendingExtended_;
    pendingExtended_.reset();
    return code;
  }
  // Everything written is on the screen before the wait for a key.
  if (!keys_.KeyReady()) screen_.Flush();
  const std::optional<Key> key = keys_.NextKey();
  if (!key) return std::nullopt;
  if (!key->extended) return key->code;
  pendingExtended_ = key->code;
  return 0;
}

}  // namespace zquad
