#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/dialogue.h"
#include "console/typed_entries.h"

namespace zquad::testing {

// Keys from a list; when they run out the input ends, as a file's does.
class ScriptedKeys : public KeyInput {
 public:
  ScriptedKeys() = default;
  // Each byte of the text is a key, "\n" standing for Enter.
  explicit ScriptedKeys(std::string_view typed) { Type(typed); }

  ScriptedKeys& Type(std::string_view typed) {
    for (const char c : typed) keys_.push_back({c == '\n' ? std::uint8_t{13} : static_cast<std::uint8_t>(c), false});
    return *this;
  }
  ScriptedKeys& Press(std::uint8_t code) {
    keys_.push_back({code, false});
    return *this;
  }
  ScriptedKeys& PressExtended(std::uint8_t secondCode) {
    keys_.push_back({secondCode, true});
    return *this;
  }

  std::optional<Key> NextKey() override {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool KeyReady() override { return !keys_.empty(); }
  // Running out of keys is the end of the input, or a terminal that hung up.
  RunEnd End() const override {
    if (!keys_.empty()) return {};
    return {hangsUp ? RunEnd::How::kHungUp : RunEnd::How::kEndOfInput};
  }
  std::size_t KeysLeft() const { return keys_.size(); }

  bool hangsUp = false;

 private:
  std::deque<Key> keys_;
};

// Records every byte with the attribute it was written in, as a console
// with a full attribute byte would show it.
class RecordingScreen : public ScreenOutput {
 public:
  // The attribute the console shows at start-up: background 1, colour 15.
  static constexpr std::uint8_t kStartAttribute = 0x1F;

  struct Run {
    std::uint8_t attribute;
    std::string text;
    bool operator==(const Run&) const = default;
  };

  void ClearScreen() override {
    clearAttributes.push_back(attribute_);
    bytes.clear();
    attributes.clear();
  }
  void SetTextColour(std::uint8_t colour) override {
    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x8F));
  }
  void WriteText(std::string_view text) override { Record(text); }
  void Echo(std::string_view typed) override { Record(typed); }
  // As a plain console does it.
  void MoveBack() override { Record("\b"); }
  void EraseLast() override { Record("\b \b"); }
  void EndLine() override { Record("\r\n"); }
  void Flush() override { ++flushes; }
  void EndLineForMessage() override { ++messageBreaks; }

  // What was written since the last clearing, merged into runs of one attribute.
  std::vector<Run> Runs() const {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (runs.empty() || runs.back().attribute != attributes[i]) runs.push_back({attributes[i], ""});
      runs.back().text += bytes[i];
    }
    return runs;
  }

  // The visible lines since the last clearing, with CR, LF and BS applied as
  // the console does (no wrapping: the tests stay within 80 columns), and
  // trailing blanks left out.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (const char c : bytes) {
      if (c == '\r') {
        column = 0;
      } else if (c == '\n') {
        lines.emplace_back();
      } else if (c == '\b') {
        if (column > 0) --column;
      } else {
        std::string& line = lines.back();
        if (line.size() <= column) line.resize(column + 1, ' ');
        line[column++] = c;
      }
    }
    for (auto& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
  }

  std::uint8_t Attribute() const { return attribute_; }

  std::string bytes;
  std::vector<std::uint8_t> attributes;
  std::vector<std::uint8_t> clearAttributes;
  int flushes = 0;
  int messageBreaks = 0;

 private:
  void Record(std::string_view text) {
    bytes.append(text);
    attributes.insert(attributes.end(), text.size(), attribute_);
  }

  std::uint8_t attribute_ = kStartAttribute;
};

// A screen whose writes have failed: the dialogue gets no more keys.
class FailedScreen : public RecordingScreen {
 public:
  std::optional<int> Failure() const override { return 28; }  // ENOSPC
};

// Lines for standard error, kept.
class RecordingMessages : public MessageOutput {
 public:
  void WriteMessage(std::string_view line) override { text += std::string(line) + "\n"; }
  std::string text;
};

// A console over entries from scripted keys, or from any other input, with
// its screen and messages recorded.
struct ScriptedConsole {
  explicit ScriptedConsole(KeyInput& keys) : typed(keys), console(typed, output) {}
  explicit ScriptedConsole(EntryInput& entries) : typed(none), console(entries, output) {}
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  RecordingScreen screen;
  RecordingMessages messages;
  ConsoleOutput output{screen, messages};
  ScriptedKeys none;
  TypedEntries typed;
  Console console;
};

// A line as the console reads it, or nothing once the input has ended.
inline std::optional<std::string> ReadLineOrNothing(Console& console) {
  std::string line;
  if (!console.ReadEntry(line)) return std::nullopt;
  return line;
}

// One coefficient's value as the dialogue reads it, or nothing once the
// input has ended.
inline std::optional<Complex> ReadValue(Console& console, std::string_view name, bool refuseZero) {
  Coefficient read;
  if (!ReadCoefficient(console, name, refuseZero, read)) return std::nullopt;
  return read.value;
}

}  // namespace zquad::testing
