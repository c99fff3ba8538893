#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/byte_source.h"
#include "console/console.h"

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
  Key ThreeByteSequence();
  // ESC alone; the bytes read after it are decoded again as keys of their own.
  Key EscapeThenReplay(const std::string& bytesAfterEscape);

  ByteSource& bytes_;
  std::deque<std::uint8_t> replay_;
};

// Extended key codes for the sequences terminals send.
namespace pc {
constexpr std::uint8_t kF1 = 59;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kCentre = 76;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;
constexpr std::uint8_t kKeypadSlash = 53;
// A key the PC has no code for (modified keys, unknown sequences): a code
// that neither the line editor nor the final prompt gives a meaning.
constexpr std::uint8_t kUnknown = 255;
}  // namespace pc

}  // namespace zquad
