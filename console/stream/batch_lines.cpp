#include "console/stream/batch_lines.h"

#include <cerrno>
#include <string_view>

#include "console/io/descriptors.h"

namespace zquad {

namespace {
bool IsLineEnd(int b) { return b == '\n' || b == '\r'; }
bool IsBlank(int b) { return b == ' ' || b == '\t'; }
}  // namespace

// A signal only restarts the read, and a non-blocking descriptor is waited for.
std::size_t BatchLines::ReadAt(std::size_t at) {
  while (!ended_) {
    const long n = ReadSome(fd_, buffer_.data() + at, buffer_.size() - at);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n == 0) {
      ended_ = true;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitUntilReady(fd_, false)) failure_ = errno;
    } else if (errno != EINTR) {
      failure_ = errno;
    }
    if (failure_) ended_ = true;
  }
  return 0;
}

bool BatchLines::Fill() {
  const std::size_t n = ReadAt(0);
  if (n == 0) return false;
  pos_ = 0;
  size_ = n;
  return true;
}

// The mark may come a byte at a time, so the first bytes are read until they
// are a mark or cannot become one.
void BatchLines::ReadMark() {
  markRead_ = true;
  constexpr std::string_view kUtf8 = "\xEF\xBB\xBF", kUtf16Little = "\xFF\xFE", kUtf16Big = "\xFE\xFF";
  const auto read = [this] { return std::string_view(reinterpret_cast<const char*>(buffer_.data()), size_); };
  const auto mayBecome = [&read](std::string_view mark) {
    return read().size() < mark.size() && mark.starts_with(read());
  };
  while (mayBecome(kUtf8) || mayBecome(kUtf16Little) || mayBecome(kUtf16Big)) {
    const std::size_t n = ReadAt(size_);
    if (n == 0) break;
    size_ += n;
  }
  if (read().starts_with(kUtf8)) {
    pos_ = kUtf8.size();
    notice_ = "byte order mark ignored";
  } else if (read().starts_with(kUtf16Little) || read().starts_with(kUtf16Big)) {
    pos_ = size_;
    ended_ = true;
    notice_ = "UTF-16 input is not read";
  }
}

std::optional<std::string_view> BatchLines::TakeNotice() {
  const std::optional<std::string_view> notice = notice_;
  notice_.reset();
  return notice;
}

int BatchLines::NextByte() {
  for (;;) {
    if (pos_ == size_ && !Fill()) return -1;
    const std::uint8_t byte = buffer_[pos_++];
    const bool lfOfCrLf = afterCr_ && byte == '\n';
    afterCr_ = byte == '\r';
    if (!lfOfCrLf) return byte;
  }
}

// Lines that are skipped do not count: a reader that has written an
// equation and a comment waits for the equation's result.
bool BatchLines::Ready() {
  if (ended_) return true;
  std::size_t at = pos_;
  if (afterCr_ && at < size_ && buffer_[at] == '\n') ++at;
  bool blank = true, comment = false;
  for (; at < size_; ++at) {
    const std::uint8_t b = buffer_[at];
    if (IsLineEnd(b)) {
      if (!blank && !comment) return true;
      blank = true;
      comment = false;
    } else if (blank && !comment && !IsBlank(b)) {
      comment = b == '#';
      blank = comment;
    }
  }
  return false;
}

void BatchLines::Keep(std::uint8_t byte) {
  if (found_ > fields_.size()) return;
  Field& field = fields_[found_ - 1];
  if (field.size < field.bytes.size()) field.bytes[field.size++] = static_cast<char>(byte);
}

bool BatchLines::TakeLine() {
  if (!markRead_) ReadMark();
  found_ = 0;
  for (Field& field : fields_) field.size = 0;
  int b = NextByte();
  if (b < 0) return false;
  ++lineNumber_;
  bool inField = false, comment = false;
  for (; b >= 0 && !IsLineEnd(b); b = NextByte()) {
    if (comment) continue;
    if (IsBlank(b)) {
      inField = false;
    } else if (b == '#' && found_ == 0) {
      comment = true;
    } else {
      if (!inField) ++found_;
      inField = true;
      Keep(static_cast<std::uint8_t>(b));
    }
  }
  return true;
}

// A line cut short by a failed read is not taken.
bool BatchLines::Next(SourcedEquation& into) {
  while (TakeLine() && !failure_) {
    if (found_ == 0) continue;
    into = SourcedEquation{};
    into.found = found_;
    into.places.fill(lineNumber_);
    for (std::size_t k = 0; k < fields_.size() && k < found_; ++k) {
      into.entries[k] = fields_[k].View();
      if (!into.tooLong && fields_[k].size > kLongestEntry) into.tooLong = k;
    }
    return true;
  }
  return false;
}

}  // namespace zquad
