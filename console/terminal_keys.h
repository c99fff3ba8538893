#pragma once

#include "console/byte_source.h"
#include "console/console.h"
#include "console/key_decoder.h"

namespace zquad {

// Keys from a terminal in raw mode. Its input ends only when it hangs up.
class TerminalKeys : public KeyInput {
 public:
  explicit TerminalKeys(int fd) : bytes_(fd), decoder_(bytes_) {}
  std::optional<Key> NextKey() override;
  bool KeyReady() override { return decoder_.KeyReady(); }
  bool HungUp() const override { return hungUp_; }

 private:
  FdByteSource bytes_;
  KeyDecoder decoder_;
  bool hungUp_ = false;
};

}  // namespace zquad
