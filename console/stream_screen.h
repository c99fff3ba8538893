#pragma once

#include "console/console.h"
#include "console/output_buffer.h"

namespace zquad {

// Output to a file or a pipe: no escape sequences, LF line ends, the echo
// byte for byte as a screen would get it, and a line end at the very end.
class StreamScreen : public ScreenOutput {
 public:
  explicit StreamScreen(int fd) : out_(fd) {}
  ~StreamScreen() override;

  // Clearing only ends the current line, so that every pass stays readable.
  void Clear() override;
  void SetColour(std::uint8_t) override {}
  void Write(std::string_view text) override { out_.Append(text); }
  void Echo(std::string_view typed) override { out_.Append(typed); }
  void EndLine() override { out_.Append('\n'); }
  void Flush() override { out_.Flush(); }
  void WriteError(std::string_view message) override;

 private:
  OutputBuffer out_;
};

}  // namespace zquad
