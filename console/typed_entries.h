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
  std::optional<Key> ReadAnswer(ConsoleOutput& output) override { return NextKey(output); }
  RunEnd End() const override { return keys_.End(); }

 private:
  // The next key, with everything written out before a wait for it; nothing
  // once the keys have ended or a write has failed.
  std::optional<Key> NextKey(ConsoleOutput& output);
  // What the entry is when the keys stop coming.
  bool Unfinished(ConsoleOutput& output, const std::string& entry) const;

  KeyInput& keys_;
};

}  // namespace zquad
