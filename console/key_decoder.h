#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/byte_source.h"
#include "console/key_codes.h"

namespace zquad {

// Turns the bytes a terminal sends into keys: DEL is Backspace, escape
// sequences are the PC's extended keys, ESC with another key is Alt with that
// key, and ESC alone is ESC as soon as nothing follows within the wait.
class KeyDecoder {
 public:
  // How long the byte after ESC may take: long enough for a loaded machine or
  // a remote link, short enough that ESC alone feels immediate.
  static constexpr int kEscapeWaitMs = 100;
  // Once a sequence has begun, each further byte may take this long.
  static constexpr int kSequenceByteWaitMs = 500;
  // Parameter and intermediate bytes kept of a sequence; a longer one is read
  // to its end and dropped, so memory stays bounded whatever arrives.
  static constexpr std::size_t kMaxSequenceBytes = 32;

  explicit KeyDecoder(ByteSource& bytes) : bytes_(bytes) {}

  std::optional<Key> Next();
  bool KeyReady() const { return !replay_.empty() || bytes_.Ready(); }

 private:
  int NextByte(int timeoutMs);
  // A key, or nothing for what is no key at all (the markers of pasted text).
  std::optional<Key> AfterEscape();
  std::optional<Key> ControlSequence();
  Key DropLongSequence();
  Key LinuxFunctionKey(std::string& seen);
  Key SingleShiftSequence();
  // ESC alone; the bytes read after it are decoded again as keys of their own.
  Key EscapeThenReplay(const std::string& bytesAfterEscape);

  ByteSource& bytes_;
  std::deque<std::uint8_t> replay_;
};

}  // namespace zquad
