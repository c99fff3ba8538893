// Arbitrary bytes from a terminal keyboard through the key decoder, the line
// editor and the whole dialogue: it must always come to an end, with one of
// its exit statuses, and never echo a control byte to the terminal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/byte_source.h"
#include "console/dialogue.h"
#include "console/glyphs.h"
#include "console/key_decoder.h"

namespace {

// A byte 0xFF followed by 0xFE stands for a pause longer than the wait for
// the rest of an escape sequence, so that cut-off sequences are explored too.
class FuzzBytes : public zquad::ByteSource {
 public:
  explicit FuzzBytes(std::string_view bytes) : bytes_(bytes) {}
  int Next(int timeoutMs) override {
    while (bytes_.size() >= 2 && bytes_.substr(0, 2) == "\xff\xfe") {
      bytes_.remove_prefix(2);
      if (timeoutMs != kWaitForever) return kTimedOut;
    }
    if (bytes_.empty()) return kEnded;
    const auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  bool Ready() const override { return !bytes_.empty(); }

 private:
  std::string_view bytes_;
};

class DecodedKeys : public zquad::KeyInput {
 public:
  explicit DecodedKeys(zquad::ByteSource& bytes) : decoder_(bytes) {}
  std::optional<zquad::Key> NextKey() override { return decoder_.Next(); }
  bool KeyReady() override { return decoder_.KeyReady(); }

 private:
  zquad::KeyDecoder decoder_;
};

// Checks what a terminal would be sent for every echoed byte.
class CheckingScreen : public zquad::ScreenOutput {
 public:
  void Clear() override {}
  void SetColour(std::uint8_t) override {}
  void Write(std::string_view) override {}
  void Echo(std::string_view typed) override {
    for (const char c : typed) {
      for (const char g : zquad::Cp437Glyph(static_cast<std::uint8_t>(c))) {
        const auto b = static_cast<std::uint8_t>(g);
        if (b < 32 || b == 127) {
          std::fprintf(stderr, "echo of byte %d sends control byte %d\n", static_cast<std::uint8_t>(c), b);
          std::abort();
        }
      }
    }
  }
  void EndLine() override {}
  void Flush() override {}
  void WriteError(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  DecodedKeys keys(bytes);
  CheckingScreen screen;
  zquad::Console console(keys, screen);
  const int status = zquad::RunProgram(console);
  if (status != 0 && status != 1) std::abort();
  return 0;
}
