#include "console/stream/stream_keys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/stream/fd_io.h"
#include "numtext/entry.h"

namespace zquad {

namespace {
bool IsLineEnd(int b) { return b == '\r' || b == '\n'; }

// A line end or a NUL, which no line at hand holds; the usual byte is
// passed after one comparison.
bool EndsLineAtHand(std::uint8_t b) { return b <= '\r' && (b == 0 || IsLineEnd(b)); }

// The key a byte is: LF and CR are Enter, NUL is the extended key 0, 3.
Key KeyOf(std::uint8_t byte) {
  const bool nul = byte == 0;
  return {IsLineEnd(byte) ? keys::kEnter : nul ? pc::kNul : byte, nul};
}
}  // namespace

// A signal only restarts the read, and a non-blocking descriptor is waited for.
bool StreamKeys::Fill() {
  while (end_.kind == InputEnd::Kind::kNotEnded) {
    const long n = ReadSome(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      pos_ = 0;
      size_ = static_cast<std::size_t>(n);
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

int StreamKeys::NextByte() {
  for (;;) {
    if (pos_ == size_ && !Fill()) {
      // A last line without its line end still counts as a line.
      if (Current().size > 0) EndOfLine();
      return -1;
    }
    const std::uint8_t byte = buffer_[pos_++];
    const bool lfOfCrLf = afterCr_ && byte == '\n';
    afterCr_ = byte == '\r';
    if (!lfOfCrLf) return byte;
  }
}

// The LF of a CR LF is no key of its own.
bool StreamKeys::KeyReady() {
  if (afterCr_ && pos_ < size_ && buffer_[pos_] == '\n') {
    ++pos_;
    afterCr_ = false;
  }
  return pos_ < size_;
}

std::optional<std::string_view> StreamKeys::LineAtHand() {
  if (!KeyReady()) return std::nullopt;
  const std::uint8_t* const begin = buffer_.data() + pos_;
  const std::uint8_t* const last = buffer_.data() + size_;
  const std::uint8_t* end = begin;
  while (end != last && !EndsLineAtHand(*end)) ++end;
  // A NUL is an extended key; a line that goes on beyond the buffer is not at hand.
  if (end == last || *end == 0) return std::nullopt;
  shownEnd_ = static_cast<std::size_t>(end - buffer_.data());
  return std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

void StreamKeys::TakeLine() {
  Current().Append(&buffer_[pos_], shownEnd_ - pos_);
  afterCr_ = buffer_[shownEnd_] == '\r';
  pos_ = shownEnd_ + 1;
  EndOfLine();
}

void StreamKeys::LineStart::Append(const std::uint8_t* from, std::size_t count) {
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

std::optional<Key> StreamKeys::NextKey() {
  const int b = NextByte();
  if (b < 0) return std::nullopt;
  const auto byte = static_cast<std::uint8_t>(b);
  if (IsLineEnd(byte)) {
    EndOfLine();
  } else {
    Record(byte);
  }
  return KeyOf(byte);
}

void StreamKeys::SkipRestOfLine() {
  for (;;) {
    const int b = NextByte();
    if (b < 0) return;
    if (IsLineEnd(b)) {
      EndOfLine();
      return;
    }
    Record(static_cast<std::uint8_t>(b));
  }
}

std::optional<Key> StreamKeys::NextAnswer() {
  const std::optional<Key> first = NextKey();
  if (!first || *first == Key{keys::kEnter, false} || *first == Key{keys::kEscape, false}) return first;
  SkipRestOfLine();
  return first;
}

}  // namespace zquad
