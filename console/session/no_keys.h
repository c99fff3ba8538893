#pragma once

#include "console/key_input.h"

namespace zquad {

// No keys at all: the equations come from the command line or from lines of
// standard input, which no key reads.
class NoKeys final : public KeyInput {
 public:
  std::optional<Key> NextKey() override { return std::nullopt; }
  bool KeyReady() override { return true; }
  InputEnd End() const override { return {InputEnd::Kind::kEnded, 0}; }
};

}  // namespace zquad
