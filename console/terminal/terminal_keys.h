#pragma once

#include "console/key_decoder.h"
#include "console/key_input.h"
#include "console/terminal/fd_byte_source.h"

namespace zquad {

// Keys from a terminal in raw mode. Its input ends only when it hangs up.
class TerminalKeys : public KeyInput {
 public:
  explicit TerminalKeys(FdByteSource& bytes) : bytes_(bytes), decoder_(bytes) {}
  std::optional<Key> NextKey() override { return decoder_.Next(); }
  bool KeyReady() override { return decoder_.KeyReady(); }
  RunEnd End() const override { return bytes_.End(); }

 private:
  FdByteSource& bytes_;
  KeyDecoder decoder_;
};

}  // namespace zquad
