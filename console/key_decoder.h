#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/byte_source.h"
#include "console/console.h"
#include "console/key_codes.h"

namespace zquad {

// Turns the bytes a terminal sends into keys: DEL is Backspace, escape
// sequences are the PC's extended keys, ESC and a printable key is Alt with
// that key, and ESC alone is ESC as soon as nothing follows within 25 ms.
class KeyDecoder {
 public:
  // How long the rest of an escape sequence may take to arrive.
  static constexpr int kSequenceWaitMs = 25;

  explicit KeyDecoder(ByteSource& bytes) : bytes_(bytes) {}

  std::optional<Key> Next();
  bool KeyReady() const { return !replay_.empty() || bytes_.Ready(); }

 private:
  int NextByte(int timeoutMs);
  Key AfterEscape();
  Key ControlSequence();
  Key LinuxFunctionKey(std::string& seen);
  Key SingleShiftSequence();
  // ESC alone; the bytes read after it are decoded again as keys of their own.
  Key EscapeThenReplay(const std::string& bytesAfterEscape);

  ByteSource& bytes_;
  std::deque<std::uint8_t> replay_;
};

}  // namespace zquad
