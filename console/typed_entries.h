#pragma once

#include <optional>
#include <string>

#include "console/entry_input.h"
#include "console/key_input.h"

namespace zquad {

// Entries typed key by key at a terminal or console (or a test's script of
// keys), through the line editor, with every key's echo on the screen.
class TypedEntries final : public EntryInput {
 public:
  explicit TypedEntries(KeyInput& keys) : keys_(keys) {}
  bool ReadEntry(ConsoleOutput& output, std::string& entry) override;
  std::optional<Key> ReadAnswer(ConsoleOutput& output) override;
  RunEnd End() const override { return keys_.End(); }

 private:
  // Everything written is out before a wait for a key; false once a write
  // has failed, when no key is read.
  bool ReadyToWait(ConsoleOutput& output);
  // The next key, after that; nothing once the keys have ended.
  std::optional<Key> NextKey(ConsoleOutput& output);
  // What the entry is when the keys stop coming.
  bool Unfinished(ConsoleOutput& output, const std::string& entry) const;

  KeyInput& keys_;
};

}  // namespace zquad
