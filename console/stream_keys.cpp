#include "console/stream_keys.h"

#include <unistd.h>

#include <cerrno>

#include "console/key_codes.h"

namespace zquad {

bool StreamKeys::Fill() {
  while (!ended_) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      pos_ = 0;
      size_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;
  }
  return false;
}

bool StreamKeys::KeyReady() {
  if (afterCr_ && pos_ < size_) {
    if (buffer_[pos_] == '\n') ++pos_;
    afterCr_ = false;
  }
  return pos_ < size_;
}

std::optional<Key> StreamKeys::NextKey() {
  for (;;) {
    if (pos_ == size_ && !Fill()) return std::nullopt;
    const std::uint8_t byte = buffer_[pos_++];
    const bool lfOfCrLf = afterCr_ && byte == '\n';
    afterCr_ = byte == '\r';
    if (lfOfCrLf) continue;
    if (byte == '\r' || byte == '\n') return Key{keys::kEnter, false};
    if (byte == 0) return Key{pc::kNul, true};
    return Key{byte, false};
  }
}

}  // namespace zquad
