#pragma once

#include <cstdint>
#include <vector>

#include "console/console.h"

namespace zquad {

// Keys from a file or a pipe: every byte is a key of its own, with no escape
// sequences. LF and CR are Enter (CR LF is one Enter), NUL is the extended
// key 0, 3, and the input ends with the file.
class StreamKeys : public KeyInput {
 public:
  explicit StreamKeys(int fd) : fd_(fd), buffer_(64 * 1024) {}
  std::optional<Key> NextKey() override;
  bool KeyReady() override;

 private:
  bool Fill();

  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
  bool afterCr_ = false;  // an LF that comes next belongs to the CR before it
};

}  // namespace zquad
