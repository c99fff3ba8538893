/*
 * Checks how KeyFromEvent turns Windows console key records into optional Key values. A table
 * pairs hand-built records with expected results, and one loop runs them all, so no real console
 * input is needed.
 */
#include "console/windows/console_keys.h"

#include <gtest/gtest.h>

namespace zquad {
namespace {

constexpr DWORD kNone = 0;

// The defaults describe a press with no modifiers; a row passes state or down only when it tests
// them.
KEY_EVENT_RECORD Event(WORD virtualKey, WORD scanCode, wchar_t character, DWORD state = kNone, BOOL down = TRUE) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = down;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = virtualKey;
  event.wVirtualScanCode = scanCode;
  // Zero stands for a key press that yields no character, as with Home or a lone Shift.
  event.uChar.UnicodeChar = character;
  event.dwControlKeyState = state;
  return event;
}

struct Case {
  const char* name;
  KEY_EVENT_RECORD event;
  // With false, the number is a character code; with true, a scan code. An empty optional means
  // the event must be ignored.
  std::optional<Key> key;
};

TEST(KeyFromEvent, CharactersExtendedKeysAndIgnoredEvents) {
  // Several rows differ only slightly to pin down a rule. Scan code 53 with '/' gives Key{53,
  // true} for VK_DIVIDE but Key{'/', false} for VK_OEM_2. Left Alt with scan code 27 gives Key{27,
  // true}, distinct from ESC's Key{27, false}. U+00E9 becomes 130, its code page 437 byte, while
  // U+263A must give nothing, because its byte there is 1, the same as Ctrl+A.
  const Case cases[] = {
      {"a letter", Event('A', 30, L'a'), Key{'a', false}},
      {"Enter", Event(VK_RETURN, 28, L'\r'), Key{13, false}},
      {"keypad Enter", Event(VK_RETURN, 28, L'\r', ENHANCED_KEY), Key{13, false}},
      {"Backspace", Event(VK_BACK, 14, L'\b'), Key{8, false}},
      {"Tab", Event(VK_TAB, 15, L'\t'), Key{9, false}},
      {"Ctrl+C is a key", Event('C', 46, 3, LEFT_CTRL_PRESSED), Key{3, false}},
      {"Ctrl+Z", Event('Z', 44, 26, RIGHT_CTRL_PRESSED), Key{26, false}},
      {"ESC without its character", Event(VK_ESCAPE, 1, 0), Key{27, false}},
      {"ESC with its character", Event(VK_ESCAPE, 1, 27), Key{27, false}},
      {"Home", Event(VK_HOME, 71, 0, ENHANCED_KEY), Key{71, true}},
      {"End", Event(VK_END, 79, 0, ENHANCED_KEY), Key{79, true}},
      {"Left", Event(VK_LEFT, 75, 0, ENHANCED_KEY), Key{75, true}},
      {"Right on the keypad, Num Lock off", Event(VK_RIGHT, 77, 0), Key{77, true}},
      {"Up", Event(VK_UP, 72, 0, ENHANCED_KEY), Key{72, true}},
      {"F1", Event(VK_F1, 59, 0), Key{59, true}},
      {"Delete", Event(VK_DELETE, 83, 0, ENHANCED_KEY), Key{83, true}},
      {"keypad slash, though it carries its character", Event(VK_DIVIDE, 53, L'/', ENHANCED_KEY), Key{53, true}},
      {"the slash key", Event(VK_OEM_2, 53, L'/'), Key{'/', false}},
      {"left Alt with a letter", Event('X', 45, L'x', LEFT_ALT_PRESSED), Key{45, true}},
      {"left Alt with the key of scan code 27", Event(VK_OEM_6, 27, L']', LEFT_ALT_PRESSED), Key{27, true}},
      {"AltGr's character", Event('Q', 16, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), Key{'@', false}},
      {"a key without a scan code", Event(VK_VOLUME_UP, 0, 0, ENHANCED_KEY), Key{pc::kUnknown, true}},
      {"a character of code page 437", Event(0xDE, 40, L'\u00e9'), Key{130, false}},
      {"no-break space", Event(VK_SPACE, 57, L'\u00a0'), Key{255, false}},
      {"a character without a glyph", Event(VK_PACKET, 0, L'\u20ac'), std::nullopt},
      {"a control picture is not its control key", Event(VK_PACKET, 0, L'\u263a'), std::nullopt},
      {"a release", Event('A', 30, L'a', kNone, FALSE), std::nullopt},
      {"Shift alone", Event(VK_SHIFT, 42, 0, SHIFT_PRESSED), std::nullopt},
      {"right Ctrl alone", Event(VK_CONTROL, 29, 0, RIGHT_CTRL_PRESSED | ENHANCED_KEY), std::nullopt},
      {"Alt alone", Event(VK_MENU, 56, 0, LEFT_ALT_PRESSED), std::nullopt},
      {"Caps Lock", Event(VK_CAPITAL, 58, 0), std::nullopt},
      {"Num Lock", Event(VK_NUMLOCK, 69, 0, ENHANCED_KEY), std::nullopt},
      {"Scroll Lock", Event(VK_SCROLL, 70, 0), std::nullopt},
  };
  // EXPECT_EQ lets later rows run after a mismatch, and the streamed name tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(KeyFromEvent(c.event), c.key) << c.name;
}

}  // namespace
}  // namespace zquad
