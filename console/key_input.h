#pragma once

#include <optional>

#include "console/key_codes.h"
#include "console/run_end.h"

namespace zquad {

// Keys typed at a terminal or console, or a test's script of them.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Waits for the next key; nothing once the input has ended or failed.
  virtual std::optional<Key> NextKey() = 0;
  // The key that answers the final prompt: a key, but within pasted text the
  // first of its whole line, which goes with it, as a line of a file does.
  virtual std::optional<Key> NextAnswer() { return NextKey(); }
  // Whether the next key is at hand, so that reading it does not wait.
  virtual bool KeyReady() = 0;
  // kGoingOn while keys may come; else how they stopped: kEndOfInput,
  // kHungUp or kInputFailed.
  virtual RunEnd End() const = 0;
};

}  // namespace zquad
