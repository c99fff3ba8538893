#include "console/stream/stream_keys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/glyphs.h"
#include "console/io/descriptors.h"
#include "numtext/entry.h"

namespace zquad {

namespace {
bool IsLineEnd(int b) { return b == '\r' || b == '\n'; }

// The key a byte is: LF and CR are Enter, NUL is the extended key 0, 3.
Key KeyOf(std::uint8_t byte) {
  if (byte == 0) return {pc::kNul, true};
  return {IsLineEnd(byte) ? keys::kEnter : byte, false};
}
}  // namespace

// A signal only restarts the read, and a non-blocking descriptor is waited for.
bool StreamKeys::ReadMore(std::size_t from) {
  while (end_.kind == InputEnd::Kind::kNotEnded) {
    const long n = ReadSome(fd_, buffer_.data() + from, buffer_.size() - from);
    if (n > 0) {
      size_ = from + static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      end_.kind = InputEnd::Kind::kEnded;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitUntilReady(fd_, false)) end_ = {InputEnd::Kind::kFailed, errno};
    } else if (errno != EINTR) {
      end_ = {InputEnd::Kind::kFailed, errno};
    }
  }
  return false;
}

bool StreamKeys::Fill() {
  pos_ = size_ = 0;
  const bool first = !started_;
  started_ = true;
  if (!ReadMore(0)) return false;
  if (first) TakeMark();
  return pos_ < size_ || Fill();
}

// An editor's mark of the text's encoding, at the very start: the UTF-8 one
// says nothing of the lines and is passed over; text in UTF-16 has a NUL in
// every other byte, which would make no line of it an entry, so none of it
// is read.
void StreamKeys::TakeMark() {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF", kUtf16Little = "\xFF\xFE", kUtf16Big = "\xFE\xFF";
  const auto start = [this] { return std::string_view(reinterpret_cast<const char*>(buffer_.data()), size_); };
  const auto begins = [&](std::string_view mark) { return start().substr(0, mark.size()) == mark; };
  const auto mayBecome = [&](std::string_view mark) { return size_ < mark.size() && mark.substr(0, size_) == start(); };
  // A pipe may bring the first bytes one by one.
  while ((mayBecome(kUtf8Mark) || mayBecome(kUtf16Little) || mayBecome(kUtf16Big)) && ReadMore(size_)) {
  }
  if (begins(kUtf8Mark)) {
    pos_ = kUtf8Mark.size();
    warnings_.Found(1, "byte order mark ignored", true);
  } else if (begins(kUtf16Little) || begins(kUtf16Big)) {
    warnings_.Found(1, "UTF-16 input is not read", true);
    size_ = 0;
    end_.kind = InputEnd::Kind::kEnded;
  }
}

// Whether the CR that ended the last line was one of a CR LF: known once the
// byte after it is at hand. With lines that end in LF, a CR alone is stray.
void StreamKeys::SettleCr() {
  if (!afterCr_ || pos_ == size_) return;
  afterCr_ = false;
  if (buffer_[pos_] == '\n') {
    ++pos_;
    LineEndSeen(LineEnds::kLf);
  } else {
    LineEndSeen(LineEnds::kCr);
  }
}

void StreamKeys::LineEndSeen(LineEnds end) {
  if (lineEnds_ == LineEnds::kUnknown) lineEnds_ = end;
  if (end == LineEnds::kCr && lineEnds_ == LineEnds::kLf)
    warnings_.Found(lineNumber_ - 1, "stray CR read as a line end", false);
}

// A CR at the very end of the input ends the last line, whatever the others end in.
int StreamKeys::NextByte() {
  if (pos_ == size_ && !Fill()) {
    // A last line without its line end still counts as a line.
    if (Current().size > 0) EndOfLine();
    return -1;
  }
  SettleCr();
  if (pos_ == size_) return NextByte();
  const std::uint8_t byte = buffer_[pos_++];
  if (byte == '\n') LineEndSeen(LineEnds::kLf);
  afterCr_ = byte == '\r';
  return byte;
}

// The LF of a CR LF is no key of its own.
bool StreamKeys::KeyReady() {
  SettleCr();
  return pos_ < size_;
}

std::optional<std::string_view> StreamKeys::ReadyLine() {
  if (!KeyReady()) return std::nullopt;
  const std::uint8_t* const begin = buffer_.data() + pos_;
  const std::uint8_t* const last = buffer_.data() + size_;
  const std::uint8_t* end = begin;
  while (end != last && IsPrintableAscii(*end)) ++end;
  // A NUL is an extended key, and other bytes that are no printable ASCII may
  // edit the entry or need a glyph: such lines come key by key. A line that
  // goes on beyond the buffer is not at hand.
  if (end == last || !IsLineEnd(*end)) return std::nullopt;
  shownEnd_ = static_cast<std::size_t>(end - buffer_.data());
  return std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

void StreamKeys::TakeReadyLine() {
  Current().Append(&buffer_[pos_], shownEnd_ - pos_);
  EndOfLine();
  const bool lf = buffer_[shownEnd_] == '\n';
  afterCr_ = !lf;
  pos_ = shownEnd_ + 1;
  if (lf) LineEndSeen(LineEnds::kLf);
  SettleCr();
}

void StreamKeys::KeptLine::Append(const std::uint8_t* from, std::size_t count) {
  const std::size_t kept = std::min(count, bytes.size() - size);
  std::memcpy(bytes.data() + size, from, kept);
  size += kept;
}

void StreamKeys::Record(std::uint8_t byte) { Current().Append(&byte, 1); }

void StreamKeys::EndOfLine() {
  last_ = {lineNumber_++, Current().View()};
  current_ ^= 1;
  Current().size = 0;
}

// The next byte, kept as a byte of its line or ending it; -1 at the end.
int StreamKeys::TakeByte() {
  const int b = NextByte();
  if (b < 0) return b;
  if (IsLineEnd(b)) {
    EndOfLine();
    SettleCr();
  } else {
    Record(static_cast<std::uint8_t>(b));
  }
  return b;
}

std::optional<Key> StreamKeys::NextKey() {
  const int b = TakeByte();
  if (b < 0) return std::nullopt;
  return KeyOf(static_cast<std::uint8_t>(b));
}

void StreamKeys::SkipRestOfLine() {
  int b = 0;
  do {
    b = TakeByte();
  } while (b >= 0 && !IsLineEnd(b));
}

std::optional<Key> StreamKeys::NextAnswer() {
  const int b = TakeByte();
  if (b < 0) return std::nullopt;
  if (!IsLineEnd(b) && b != keys::kEscape) SkipRestOfLine();
  return KeyOf(static_cast<std::uint8_t>(b));
}

}  // namespace zquad
