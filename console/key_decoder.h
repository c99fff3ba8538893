#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/byte_source.h"
#include "console/key_codes.h"

namespace zquad {

// Turns the bytes a terminal sends into keys: DEL is Backspace, escape
// sequences are the PC's extended keys, ESC with another key (or with a whole
// sequence) is Alt with that key, and ESC alone is ESC as soon as nothing
// follows within the wait. What the terminal sends on its own (its answers
// and reports, the markers of pasted text) is read whole and is no key.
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

  // The next key, waiting for it as long as it takes; nothing once the
  // bytes have ended.
  std::optional<Key> Next();
  // Whether a key is at hand: the bytes at hand are decoded first, so that
  // bytes which are no key (the end of a paste, a late answer) never make
  // the caller skip what it does before a wait.
  bool KeyReady();

 private:
  bool BytesAtHand() const { return !replay_.empty() || bytes_.Ready(); }
  // A key whose first byte comes within firstByteWaitMs.
  std::optional<Key> Decode(int firstByteWaitMs);
  int NextByte(int timeoutMs);
  // A key, or nothing for what is no key at all (the markers of pasted text).
  std::optional<Key> AfterEscape();
  std::optional<Key> ControlSequence();
  Key DropLongSequence();
  Key LinuxFunctionKey(std::string& seen);
  Key SingleShiftSequence();
  // ESC ESC and a sequence: Alt with that key.
  std::optional<Key> AltWithSequence();
  // ESC ] digits ... (an answer), or Alt+].
  std::optional<Key> OperatingSystemString();
  // ESC P parameters ... (an answer), or Alt+P.
  std::optional<Key> DeviceControlString();
  // Reads up to the string terminator (BEL, or ESC and a backslash), keeping
  // nothing.
  void DropString();
  // ESC alone; the bytes read after it are decoded again as keys of their own.
  Key EscapeThenReplay(const std::string& bytesAfterEscape) { return KeyThenReplay(Key{27, false}, bytesAfterEscape); }
  Key KeyThenReplay(Key key, const std::string& bytesAfter);

  ByteSource& bytes_;
  // Bytes to decode again, and kLoneEscape for an ESC already known to
  // stand alone.
  static constexpr int kLoneEscape = 0x100;
  std::deque<int> replay_;
  std::optional<Key> held_;  // decoded by KeyReady, not yet taken
};

}  // namespace zquad
