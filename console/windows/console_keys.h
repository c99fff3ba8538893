#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "console/key_input.h"

namespace zquad {

// The key a key event stands for: a character as its byte, a key without
// one (and any key with the left Alt) as the extended key of its PC scan
// code; nothing for releases, modifiers alone and characters the console's
// glyphs cannot show.
std::optional<Key> KeyFromEvent(const KEY_EVENT_RECORD& event);

// The byte whose glyph is this character: ASCII as itself, others as in
// code page 437, the glyphs every screen of the program shows.
std::optional<std::uint8_t> GlyphByte(wchar_t character);

// Keys from the console's input events. It waits on the input handle, so an
// idle program takes no time; events typed ahead are taken in order.
class ConsoleKeys : public KeyInput {
 public:
  explicit ConsoleKeys(HANDLE input) : input_(input) {}
  std::optional<Key> NextKey() override;
  bool KeyReady() override;
  RunEnd End() const override { return end_; }

 private:
  // The events waiting in the console, as keys.
  void TakeWaiting();
  void Failed();

  HANDLE input_;
  std::deque<Key> keys_;
  RunEnd end_;
};

}  // namespace zquad
