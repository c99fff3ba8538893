#include "console/key_decoder.h"

#include <string_view>

#include "console/pasted_text.h"

namespace zquad {

namespace {

constexpr int kEscape = keys::kEscape;
constexpr int kDelete = keys::kDelete;
constexpr int kBell = 7;

constexpr Key Plain(std::uint8_t code) { return {code, false}; }
constexpr Key Extended(std::uint8_t code) { return {code, true}; }

bool IsParameterByte(int b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(int b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinalByte(int b) { return b >= 0x40 && b <= 0x7E; }

// The PC scan code of the US-layout key that types a printable character.
std::uint8_t ScanCode(char c) {
  static constexpr std::string_view kRows[] = {
      "1234567890-=", "!@#$%^&*()_+",   // codes 2-13
      "qwertyuiop[]", "QWERTYUIOP{}",   // codes 16-27
      "asdfghjkl;'`", "ASDFGHJKL:\"~",  // codes 30-41
      "zxcvbnm,./",   "ZXCVBNM<>?",     // codes 44-53
  };
  static constexpr std::uint8_t kFirstCodes[] = {2, 2, 16, 16, 30, 30, 44, 44};
  if (c == ' ') return 57;
  if (c == '\\' || c == '|') return 43;
  for (int row = 0; row < 8; ++row) {
    const auto at = kRows[row].find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirstCodes[row] + at);
  }
  return pc::kUnknown;
}

// The PC scan code of the key behind a control byte: Enter, Backspace, Tab,
// or Ctrl with a letter or a punctuation key.
std::uint8_t ControlScanCode(int b) {
  switch (b) {
    case 0:
      return pc::kNul;
    case keys::kBackspace:
    case kDelete:
      return pc::kBackspace;
    case keys::kTab:
      return pc::kTab;
    case '\r':
    case '\n':
      return pc::kEnter;
    case 28:
      return ScanCode('\\');
    case 29:
      return ScanCode(']');
    case 30:
      return ScanCode('6');
    case 31:
      return ScanCode('-');
    default:
      return ScanCode(static_cast<char>('a' + b - 1));
  }
}

bool IsControlByte(int b) { return (b >= 0 && b < 32 && b != kEscape) || b == kDelete; }

// ESC [ 200 ~ and ESC [ 201 ~ mark the start and the end of pasted text.
bool IsPasteMarker(std::string_view parameters, bool intermediates, char final, std::string_view number) {
  return !intermediates && final == '~' && parameters == number;
}
constexpr std::string_view kPasteEnd = "\x1b[201~";

// The primary device attributes, the last answer to zquad's question.
bool IsDeviceAttributes(std::string_view parameters, char final) {
  return final == 'c' && !parameters.empty() && parameters.front() == '?';
}

// What a terminal sends of its own accord or as an answer, never for a key:
// answers with a private marker (device attributes ESC [ ? ... c, ESC [ > ...
// c, mode and flag reports), mouse reports (ESC [ < ...), status and window
// reports (n, t, x, $ y), focus changes (ESC [ I, ESC [ O) and a cursor
// position (ESC [ row ; column R, where F3 with a modifier has the row 1).
bool IsReport(std::string_view parameters, bool intermediates, char final) {
  if (!parameters.empty() && std::string_view("?<=>").find(parameters.front()) != std::string_view::npos) {
    return true;
  }
  if (final == 'n' || final == 't' || final == 'x' || (intermediates && final == 'y')) return true;
  if ((final == 'I' || final == 'O') && parameters.empty() && !intermediates) return true;
  return final == 'R' && parameters.find(';') != std::string_view::npos && parameters.substr(0, 2) != "1;";
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ESC [ n ~ (VT220 editing and function keys).
std::uint8_t TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return pc::kHome;
    case 2:
      return pc::kInsert;
    case 3:
      return pc::kDelete;
    case 4:
    case 8:
      return pc::kEnd;
    case 5:
      return pc::kPageUp;
    case 6:
      return pc::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<std::uint8_t>(pc::kF1 + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<std::uint8_t>(pc::kF1 + 5 + n - 17);
    case 23:
      return pc::kF11;
    case 24:
      return pc::kF12;
    default:
      return pc::kUnknown;
  }
}

// ESC [ X and ESC O X (cursor keys, Home, End, F1-F4).
std::uint8_t LetterKey(char final) {
  switch (final) {
    case 'A':
      return pc::kUp;
    case 'B':
      return pc::kDown;
    case 'C':
      return pc::kRight;
    case 'D':
      return pc::kLeft;
    case 'E':
      return pc::kCentre;
    case 'H':
      return pc::kHome;
    case 'F':
      return pc::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<std::uint8_t>(pc::kF1 + final - 'P');
    default:
      return pc::kUnknown;
  }
}

// The keypad in application mode: ESC O and a letter.
std::optional<Key> KeypadKey(char final) {
  if (final == 'o') return Extended(pc::kKeypadSlash);
  if (final == 'M') return Plain(keys::kEnter);
  if (final >= 'p' && final <= 'y') return Plain(static_cast<std::uint8_t>('0' + final - 'p'));
  static constexpr std::string_view kLetters = "jkmnX", kCharacters = "*+-.=";
  const auto at = kLetters.find(final);
  if (at != std::string_view::npos) return Plain(static_cast<std::uint8_t>(kCharacters[at]));
  return std::nullopt;
}

// A parameter text of digits alone, or "1;1": the unmodified key. Anything
// else (a modifier, a private marker, several numbers) is another key.
std::optional<int> PlainParameter(std::string_view parameters) {
  if (parameters.size() > 2 && parameters.substr(parameters.size() - 2) == ";1") {
    parameters.remove_suffix(2);
  }
  if (parameters.empty()) return 1;
  int n = 0;
  for (const char c : parameters) {
    if (c < '0' || c > '9' || n > 1000) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

Key MapControlSequence(std::string_view parameters, bool intermediates, char final) {
  const std::optional<int> n = PlainParameter(parameters);
  if (intermediates || !n) return Extended(pc::kUnknown);
  if (final == '~') return Extended(TildeKey(*n));
  if (*n != 1) return Extended(pc::kUnknown);
  return Extended(LetterKey(final));
}

}  // namespace

int KeyDecoder::NextByte(int timeoutMs) {
  if (!replay_.empty()) {
    const int b = replay_.front();
    replay_.pop_front();
    return b;
  }
  return bytes_.Next(timeoutMs);
}

std::optional<Key> KeyDecoder::Next() {
  if (held_) {
    const Key key = *held_;
    held_.reset();
    return key;
  }
  if (PasteAhead()) return TakePasted();
  return Decode(ByteSource::kWaitForever);
}

// A pasted line at the final prompt is answered as a piped one is: its first
// byte decides and the rest of it goes with it.
std::optional<Key> KeyDecoder::NextAnswer() {
  if (held_ || !PasteAhead()) return Next();
  const Key key = TakePasted();
  if (key == Plain(keys::kEnter)) return key;
  SkipPastedLine();
  return key == Plain(kEscape) ? Extended(pc::kUnknown) : key;
}

bool KeyDecoder::KeyReady() {
  while (!held_ && !PastedAtHand() && BytesAtHand()) {
    if (pasteGoesOn_) {
      ReadPastePart();
    } else {
      held_ = Decode(0);
    }
  }
  return held_.has_value() || PastedAtHand();
}

std::optional<Key> KeyDecoder::Decode(int firstByteWaitMs) {
  for (;;) {
    const int b = NextByte(firstByteWaitMs);
    if (b != kBell && b >= 0) answerCut_ = false;
    switch (b) {
      case ByteSource::kEnded:
      case ByteSource::kTimedOut:
        return std::nullopt;
      case kBell:
        if (answerCut_) {
          answerCut_ = false;  // the end of an answer that paused
          break;
        }
        return Plain(kBell);
      case kPasteMarker:
        return Extended(pc::kPasteBegins);
      case kEscape:
        if (const std::optional<Key> key = AfterEscape()) return key;
        break;
      case kLoneEscape:
        return Plain(kEscape);
      case kDelete:
        return Plain(keys::kBackspace);
      case 0:
        return Extended(pc::kNul);
      default:
        return Plain(static_cast<std::uint8_t>(b));
    }
  }
}

Key KeyDecoder::KeyThenReplay(Key key, const std::string& bytesAfter) {
  for (auto b = bytesAfter.rbegin(); b != bytesAfter.rend(); ++b) replay_.push_front(static_cast<std::uint8_t>(*b));
  return key;
}

std::optional<Key> KeyDecoder::AfterEscape() {
  const int b = NextByte(kEscapeWaitMs);
  if (b == '[') return ControlSequence();
  if (b == 'O') return SingleShiftSequence();
  if (b == kEscape) return AltWithSequence();
  if (b == ']') return OperatingSystemString();
  if (b == 'P') return DeviceControlString();
  if (b >= 32 && b <= 126) return Extended(ScanCode(static_cast<char>(b)));  // Alt with a key
  if (IsControlByte(b)) return Extended(ControlScanCode(b));                 // Alt with Enter, say
  if (b < 0) return Plain(kEscape);
  return EscapeThenReplay(std::string(1, static_cast<char>(b)));
}

// ESC [ parameters intermediates final. The Linux console's F1-F5 are
// ESC [ [ A to ESC [ [ E.
std::optional<Key> KeyDecoder::ControlSequence() {
  std::string seen = "[";
  std::string parameters;
  bool intermediates = false;
  for (;;) {
    if (seen.size() > kMaxSequenceBytes + 1) return DropLongSequence();
    const int b = NextByte(kSequenceByteWaitMs);
    if (b < 0) return EscapeThenReplay(seen);
    seen += static_cast<char>(b);
    if (b == '[' && seen.size() == 2) return LinuxFunctionKey(seen);
    if (IsParameterByte(b) && !intermediates) {
      parameters += static_cast<char>(b);
    } else if (b == '$' && !intermediates && IsDigits(parameters)) {
      // rxvt's keys with Shift end in $ (with Ctrl in ^, with both in @).
      return Extended(pc::kUnknown);
    } else if (IsIntermediateByte(b)) {
      intermediates = true;
    } else if (IsFinalByte(b)) {
      const char final = static_cast<char>(b);
      if (IsPasteMarker(parameters, intermediates, final, "200")) return PasteBegins();
      if (IsDeviceAttributes(parameters, final)) attributesCame_ = true;
      if (IsPasteMarker(parameters, intermediates, final, "201") || IsReport(parameters, intermediates, final)) {
        return std::nullopt;
      }
      return MapControlSequence(parameters, intermediates, final);
    } else {
      return EscapeThenReplay(seen);  // not a sequence after all
    }
  }
}

// Reads up to the byte that ends the sequence, keeping nothing.
Key KeyDecoder::DropLongSequence() {
  for (;;) {
    const int b = NextByte(kSequenceByteWaitMs);
    if (b < 0 || !(IsParameterByte(b) || IsIntermediateByte(b))) return Extended(pc::kUnknown);
  }
}

Key KeyDecoder::LinuxFunctionKey(std::string& seen) {
  const int f = NextByte(kSequenceByteWaitMs);
  if (f < 0) return EscapeThenReplay(seen);
  if (f >= 'A' && f <= 'E') return Extended(static_cast<std::uint8_t>(pc::kF1 + f - 'A'));
  if (IsFinalByte(f)) return Extended(pc::kUnknown);
  seen += static_cast<char>(f);
  return EscapeThenReplay(seen);
}

// SS3: ESC O final, with optional parameters (ESC O 2 P in older xterms).
Key KeyDecoder::SingleShiftSequence() {
  std::string seen = "O";
  std::string parameters;
  for (;;) {
    if (seen.size() > kMaxSequenceBytes + 1) return DropLongSequence();
    const int b = NextByte(kSequenceByteWaitMs);
    if (b < 0) return EscapeThenReplay(seen);
    seen += static_cast<char>(b);
    if (IsParameterByte(b)) {
      parameters += static_cast<char>(b);
    } else if (IsFinalByte(b)) {
      if (parameters.empty()) {
        if (const auto keypad = KeypadKey(static_cast<char>(b))) return *keypad;
      }
      return MapControlSequence(parameters, false, static_cast<char>(b));
    } else {
      return EscapeThenReplay(seen);
    }
  }
}

// rxvt sends Alt with a key that has a sequence as ESC and that sequence.
// Any key with Alt is one the dialogue gives no meaning; a sequence that is
// no key leaves the first ESC a key of its own.
std::optional<Key> KeyDecoder::AltWithSequence() {
  const int b = NextByte(kEscapeWaitMs);
  if (b != '[' && b != 'O') {
    return EscapeThenReplay(b < 0 ? std::string(1, static_cast<char>(kEscape))
                                  : std::string{static_cast<char>(kEscape), static_cast<char>(b)});
  }
  const std::optional<Key> key = b == '[' ? ControlSequence() : SingleShiftSequence();
  if (!key) return Plain(kEscape);
  if (*key == Extended(pc::kPasteBegins)) {
    // ESC just before a paste: a key of its own, and then the paste.
    replay_.push_front(kPasteMarker);
    return Plain(kEscape);
  }
  if (*key == Plain(kEscape)) {
    // Cut off: both ESCs and the bytes after them are keys of their own.
    replay_.push_front(kLoneEscape);
    return Plain(kEscape);
  }
  return Extended(pc::kUnknown);
}

// Only while zquad awaits an answer can ESC ] or ESC P begin one; an answer
// comes in one piece, so a digit follows ESC ] at once. Otherwise it is
// Alt+] (the key that ends the program as ESC does), and what follows are keys.
std::optional<Key> KeyDecoder::OperatingSystemString() {
  const Key altBracket = Extended(ScanCode(']'));
  if (!AnswerAwaited()) return altBracket;
  const int b = NextByte(kEscapeWaitMs);
  if (b < 0) return altBracket;
  if (b < '0' || b > '9') return KeyThenReplay(altBracket, std::string(1, static_cast<char>(b)));
  DropAnswer();
  return std::nullopt;
}

// ESC P with a parameter or intermediate byte: an answer such as ESC P 1 $ r
// ... or ESC P > | ..., read to its end; otherwise Alt+P.
std::optional<Key> KeyDecoder::DeviceControlString() {
  const Key altP = Extended(ScanCode('P'));
  if (!AnswerAwaited()) return altP;
  const int b = NextByte(kEscapeWaitMs);
  if (b < 0) return altP;
  if (!IsParameterByte(b) && !IsIntermediateByte(b)) return KeyThenReplay(altP, std::string(1, static_cast<char>(b)));
  DropAnswer();
  return std::nullopt;
}

// An answer that pauses, or that goes on past the bound, ends there: what
// follows is what a person types. The ESC of a terminator not followed by a
// backslash begins what comes next.
void KeyDecoder::DropAnswer() {
  for (std::size_t n = 0; n < kMaxAnswerBytes; ++n) {
    const int b = NextByte(kEscapeWaitMs);
    if (b == ByteSource::kTimedOut) answerCut_ = true;
    if (b < 0 || b == kBell) return;
    if (b != kEscape) continue;
    const int after = NextByte(kEscapeWaitMs);
    if (after >= 0 && after != '\\')
      KeyThenReplay(Plain(kEscape), std::string{static_cast<char>(kEscape), static_cast<char>(after)});
    return;
  }
}

std::optional<Key> KeyDecoder::PasteBegins() {
  ReadPastePart();
  if (pasted_.empty() && !pasteGoesOn_) return std::nullopt;
  return Extended(pc::kPasteBegins);
}

// The end marker ends the paste; an ESC that does not begin it is text. A
// paste whose end never comes ends at a pause.
void KeyDecoder::ReadPastePart() {
  pasted_ = std::string();  // the last part's keys are all taken
  pastedAt_ = 0;
  std::string text = std::move(pasteCarried_);
  pasteCarried_.clear();
  text.reserve(kMaxPastePart);
  pasteGoesOn_ = false;
  while (text.size() < kMaxPastePart) {
    int b = NextByte(kSequenceByteWaitMs);
    if (b < 0) break;
    if (b == kLoneEscape) b = kEscape;
    if (b != kEscape) {
      text += static_cast<char>(b);
      continue;
    }
    std::size_t matched = 1;
    int next = 0;
    while (matched < kPasteEnd.size()) {
      next = NextByte(kSequenceByteWaitMs);
      if (next != static_cast<unsigned char>(kPasteEnd[matched])) break;
      ++matched;
    }
    if (matched == kPasteEnd.size()) break;
    text += kPasteEnd.substr(0, matched);
    if (next < 0) break;
    replay_.push_front(next);
  }
  if (text.size() >= kMaxPastePart) {
    // A run of line ends after the part's text may go on in the next part,
    // which then counts it whole; a part of line ends alone is taken as it is.
    pasteGoesOn_ = true;
    const std::size_t lastText = text.find_last_not_of("\r\n");
    if (lastText != std::string::npos) {
      pasteCarried_ = text.substr(lastText + 1);
      text.resize(lastText + 1);
    }
  }
  TurnIntoPastedKeys(text);
  pasted_ = std::move(text);
  pastedAt_ = 0;
}

bool KeyDecoder::PasteAhead() {
  while (!PastedAtHand() && replay_.empty() && pasteGoesOn_) ReadPastePart();
  return PastedAtHand();
}

// Pasted bytes are keys as piped bytes are: NUL is the extended key 0, 3,
// and DEL is the byte DEL.
Key KeyDecoder::TakePasted() {
  const auto byte = static_cast<std::uint8_t>(pasted_[pastedAt_++]);
  if (byte == 0) return Extended(pc::kNul);
  return Plain(byte == '\r' ? keys::kEnter : byte);
}

void KeyDecoder::SkipPastedLine() {
  while (PasteAhead()) {
    if (pasted_[pastedAt_++] == '\r') return;
  }
}

}  // namespace zquad
