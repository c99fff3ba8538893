#include "console/windows/console_keys.h"

#include <cerrno>
#include <string>

#include "console/glyphs.h"

namespace zquad {

namespace {

bool ModifierAlone(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

Key Extended(WORD scanCode) {
  if (scanCode == 0 || scanCode > 0xFF) return {pc::kUnknown, true};
  return {static_cast<std::uint8_t>(scanCode), true};
}

std::string Utf8(wchar_t c) {
  const unsigned u = static_cast<unsigned>(c);
  std::string text;
  if (u < 0x800) {
    text += static_cast<char>(0xC0 | (u >> 6));
  } else {
    text += static_cast<char>(0xE0 | (u >> 12));
    text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  }
  text += static_cast<char>(0x80 | (u & 0x3F));
  return text;
}

}  // namespace

// The pictures of control bytes are not looked up: typing one is not its
// control key.
std::optional<std::uint8_t> GlyphByte(wchar_t character) {
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  const std::string wanted = Utf8(character);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Cp437Glyph(static_cast<std::uint8_t>(byte)) == wanted) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

// ESC goes by its virtual key, since not every console puts its character
// in the event. The separate cursor block and the keypad's slash are
// extended even where they carry a character; the keypad's Enter is Enter.
std::optional<Key> KeyFromEvent(const KEY_EVENT_RECORD& event) {
  if (!event.bKeyDown || ModifierAlone(event.wVirtualKeyCode)) return std::nullopt;
  if ((event.dwControlKeyState & LEFT_ALT_PRESSED) != 0) return Extended(event.wVirtualScanCode);
  if (event.wVirtualKeyCode == VK_ESCAPE) return Key{keys::kEscape, false};
  const bool enhanced = (event.dwControlKeyState & ENHANCED_KEY) != 0;
  if (enhanced && event.wVirtualKeyCode != VK_RETURN) return Extended(event.wVirtualScanCode);
  if (event.uChar.UnicodeChar == 0) return Extended(event.wVirtualScanCode);
  const std::optional<std::uint8_t> byte = GlyphByte(event.uChar.UnicodeChar);
  if (!byte) return std::nullopt;
  return Key{*byte, false};
}

void ConsoleKeys::Failed() { end_ = {RunEnd::How::kInputFailed, EIO}; }

void ConsoleKeys::TakeWaiting() {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(input_, &waiting)) return Failed();
  while (waiting > 0) {
    INPUT_RECORD records[64];
    DWORD read = 0;
    if (!ReadConsoleInputW(input_, records, waiting < 64 ? waiting : 64, &read)) return Failed();
    if (read == 0) return;
    waiting = read < waiting ? waiting - read : 0;
    for (DWORD i = 0; i < read; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
      const std::optional<Key> key = KeyFromEvent(event);
      if (!key) continue;
      // A key held down comes as one event with its count of repeats.
      for (WORD n = event.wRepeatCount ? event.wRepeatCount : 1; n > 0; --n) keys_.push_back(*key);
    }
  }
}

bool ConsoleKeys::KeyReady() {
  if (keys_.empty() && end_.how == RunEnd::How::kGoingOn) TakeWaiting();
  return !keys_.empty();
}

std::optional<Key> ConsoleKeys::NextKey() {
  while (keys_.empty() && end_.how == RunEnd::How::kGoingOn) {
    if (WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0)
      Failed();
    else
      TakeWaiting();
  }
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace zquad
