#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zquad {

// One key press: a character code, or the second code of an extended key
// (cursor keys, function keys, Alt with a key), which the console announces
// with a 0.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
};

// Where keys come from: a terminal, a file or pipe, or a test's script.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Waits for the next key; nothing once the input has ended.
  virtual std::optional<Key> NextKey() = 0;
  // Whether the next key is at hand, so that reading it does not wait.
  virtual bool KeyReady() = 0;
  // Whether the input ended because the terminal hung up.
  virtual bool HungUp() const { return false; }
};

// Where the dialogue's text goes: a terminal, a file or pipe, or a recording.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void Clear() = 0;
  // Foreground colour (bits 0-3) and blink (bit 7) of the 16-colour palette.
  virtual void SetColour(std::uint8_t colour) = 0;
  // The program's own text, and the editor's CR and BS moves.
  virtual void Write(std::string_view text) = 0;
  // Bytes the user typed, shown as the console's glyphs.
  virtual void Echo(std::string_view typed) = 0;
  virtual void EndLine() = 0;
  // Everything written so far reaches the screen.
  virtual void Flush() = 0;
  // A diagnostic for standard error, after what the screen has so far.
  virtual void WriteError(std::string_view message) = 0;
};

// The console the dialogue runs on; it holds the console's whole state, so
// the dialogue runs alike on a terminal, a pipe and a scripted test console.
class Console {
 public:
  Console(KeyInput& keys, ScreenOutput& screen) : keys_(keys), screen_(screen) {}

  void ClearScreen() { screen_.Clear(); }
  void SetTextColour(std::uint8_t colour) { screen_.SetColour(colour); }
  void WriteText(std::string_view text) { screen_.Write(text); }
  void WriteLine(std::string_view text);
  void EchoText(std::string_view typed) { screen_.Echo(typed); }
  void WriteError(std::string_view message) { screen_.WriteError(message); }

  // A character code, or 0 followed on the next call by the extended key's
  // second code; nothing once the input has ended.
  std::optional<std::uint8_t> ReadKey();
  bool InputHungUp() const { return keys_.HungUp(); }

 private:
  KeyInput& keys_;
  ScreenOutput& screen_;
  std::optional<std::uint8_t> pendingExtended_;
};

}  // namespace zquad
