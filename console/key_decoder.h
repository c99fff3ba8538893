#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "console/byte_source.h"
#include "console/key_codes.h"

namespace zquad {

// Turns the bytes a terminal sends into keys: DEL is Backspace, escape
// sequences are the PC's extended keys, ESC with another key (or with a whole
// sequence) is Alt with that key, and ESC alone is ESC as soon as nothing
// follows within the wait. What the terminal sends on its own (reports, the
// answers to zquad's own question while they are awaited) is read whole and
// is no key. A bracketed paste is the key kPasteBegins and then its text, as
// the same text gives keys when it is piped.
class KeyDecoder {
 public:
  // How long the byte after ESC may take: long enough for a loaded machine or
  // a remote link, short enough that ESC alone feels immediate. A pause as
  // long within an answer ends it: what comes next was typed.
  static constexpr int kEscapeWaitMs = 100;
  // Once a sequence (or a paste) has begun, each further byte may take this long.
  static constexpr int kSequenceByteWaitMs = 500;
  // Parameter and intermediate bytes kept of a sequence; a longer one is read
  // to its end and dropped, so memory stays bounded whatever arrives.
  static constexpr std::size_t kMaxSequenceBytes = 32;
  // The longest answer: the bytes after it are keys.
  static constexpr std::size_t kMaxAnswerBytes = 1024;
  // A longer paste is taken a part of this size at a time: a part's text
  // (and the run of line ends it ends in, carried to the next) is the most
  // the decoder holds.
  static constexpr std::size_t kMaxPastePart = std::size_t{64} * 1024;

  // Whether an answer to zquad's question may still come; none is awaited
  // once the device attributes have come, which are asked last.
  using AnswersAwaited = std::function<bool()>;

  explicit KeyDecoder(ByteSource& bytes, AnswersAwaited answersAwaited = {})
      : bytes_(bytes), answersAwaited_(std::move(answersAwaited)) {}

  // The next key, waiting for it as long as it takes; nothing once the
  // bytes have ended.
  std::optional<Key> Next();
  // The key that answers the final prompt: within pasted text its whole
  // line, which never ends the program (an ESC in a paste is text).
  std::optional<Key> NextAnswer();
  // Whether a key is at hand: the bytes at hand are decoded first, so that
  // bytes which are no key (a late report, the end of a paste) never make
  // the caller skip what it does before a wait.
  bool KeyReady();

 private:
  bool BytesAtHand() const { return !replay_.empty() || bytes_.Ready(); }
  // A key whose first byte comes within firstByteWaitMs.
  std::optional<Key> Decode(int firstByteWaitMs);
  int NextByte(int timeoutMs);
  // A key, or nothing for what is no key at all (an answer, an empty paste).
  std::optional<Key> AfterEscape();
  std::optional<Key> ControlSequence();
  Key DropLongSequence();
  Key LinuxFunctionKey(std::string& seen);
  Key SingleShiftSequence();
  // ESC ESC and a sequence: Alt with that key.
  std::optional<Key> AltWithSequence();
  // ESC ] digits ... (an awaited answer), or Alt+].
  std::optional<Key> OperatingSystemString();
  // ESC P parameters ... (an awaited answer), or Alt+P.
  std::optional<Key> DeviceControlString();
  bool AnswerAwaited() const { return !attributesCame_ && answersAwaited_ && answersAwaited_(); }
  // Reads up to the string terminator (BEL, or ESC and a backslash), keeping
  // nothing; a pause or the bound ends it sooner.
  void DropAnswer();
  // ESC alone; the bytes read after it are decoded again as keys of their own.
  Key EscapeThenReplay(const std::string& bytesAfterEscape) { return KeyThenReplay(Key{27, false}, bytesAfterEscape); }
  Key KeyThenReplay(Key key, const std::string& bytesAfter);

  // The paste's marker has come: its first part is read, and the marker is
  // a key unless nothing was pasted.
  std::optional<Key> PasteBegins();
  // Reads the paste up to its end marker (or a pause, or the bound of a part).
  void ReadPastePart();
  bool PastedAtHand() const { return replay_.empty() && pastedAt_ < pasted_.size(); }
  // Whether pasted text comes next, reading its next part where one is due.
  bool PasteAhead();
  Key TakePasted();
  void SkipPastedLine();

  ByteSource& bytes_;
  AnswersAwaited answersAwaited_;
  bool attributesCame_ = false;
  bool answerCut_ = false;  // an answer ended at a pause: a late BEL is its end
  // Bytes to decode again; kLoneEscape for an ESC already known to stand
  // alone, kPasteMarker for a paste's beginning whose text is read.
  static constexpr int kLoneEscape = 0x100;
  static constexpr int kPasteMarker = 0x101;
  std::deque<int> replay_;
  std::optional<Key> held_;  // decoded by KeyReady, not yet taken
  // The keys of the part of a paste read so far, and the line ends at the
  // end of a part, which the next part may continue.
  std::string pasted_;
  std::size_t pastedAt_ = 0;
  std::string pasteCarried_;
  bool pasteGoesOn_ = false;  // its end marker has not come yet
};

}  // namespace zquad
