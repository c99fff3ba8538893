#pragma once

#include <optional>
#include <string_view>

#include "console/key_codes.h"

namespace zquad {

class LineReport;

// Why keys stopped coming.
struct InputEnd {
  enum class Kind { kNotEnded, kEnded, kHungUp, kFailed };
  Kind kind = Kind::kNotEnded;
  int error = 0;  // errno of a failed read
};

// Where keys come from: a terminal, a console, a file or pipe, or a test's script.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Waits for the next key; nothing once the input has ended or failed.
  virtual std::optional<Key> NextKey() = 0;
  // Whether the next key is at hand, so that reading it does not wait.
  virtual bool KeyReady() = 0;
  // The key that answers the final prompt. Input in lines answers it with a
  // whole line, which its first byte decides.
  virtual std::optional<Key> NextAnswer() { return NextKey(); }
  virtual InputEnd End() const = 0;
  // Input in lines may show the rest of the current line at once, when all
  // of it is at hand up to its line end and it holds printable ASCII only,
  // each byte a key that the line editor only stores: the bytes without the
  // line end. Any other line comes key by key.
  virtual std::optional<std::string_view> ReadyLine() { return std::nullopt; }
  // Takes the line ReadyLine has just shown, as its keys and the Enter of
  // its line end would be taken.
  virtual void TakeReadyLine() {}
  // Input in lines names the lines that the dialogue did not take as
  // written; other input has nothing to name.
  virtual LineReport* Lines() { return nullptr; }
};

}  // namespace zquad
