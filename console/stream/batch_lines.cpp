#include "console/stream/batch_lines.h"

#include <cerrno>

#include "console/io/descriptors.h"

namespace zquad {

namespace {
bool IsLineEnd(int b) { return b == '\n' || b == '\r'; }
bool IsBlank(int b) { return b == ' ' || b == '\t'; }
}  // namespace

// A signal only restarts the read, and a non-blocking descriptor is waited for.
bool BatchLines::Fill() {
  while (!ended_) {
    const long n = ReadSome(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      pos_ = 0;
      size_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      ended_ = true;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitUntilReady(fd_, false)) failure_ = errno;
    } else if (errno != EINTR) {
      failure_ = errno;
    }
    if (failure_) ended_ = true;
  }
  return false;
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
