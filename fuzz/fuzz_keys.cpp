// Arbitrary bytes from a terminal keyboard through the key decoder, the line
// editor and the whole dialogue: it must always come to an end as its input
// ends, never echo a control byte to the terminal, name no line (a keyboard
// has none) and hold no more than a few KiB of heap however long it runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/byte_source.h"
#include "console/dialogue.h"
#include "console/glyphs.h"
#include "console/key_decoder.h"
#include "console/typed_entries.h"
#include "heap_watch.h"

namespace {

// An entry, the texts of one equation and the decoder's queue of replayed
// bytes; and a part of a paste, with the line ends carried from it.
constexpr long kHeapLimit = 4096 + 2 * static_cast<long>(zquad::KeyDecoder::kMaxPastePart);

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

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
  zquad::RunEnd End() const override { return {zquad::RunEnd::How::kEndOfInput}; }

 private:
  zquad::KeyDecoder decoder_;
};

// Checks what a terminal would be sent for every echoed byte.
class CheckingScreen : public zquad::ScreenOutput {
 public:
  void ClearScreen() override {}
  void SetTextColour(std::uint8_t) override {}
  void WriteText(std::string_view) override {}
  void Echo(std::string_view typed) override {
    for (const char c : typed) {
      for (const char g : zquad::Cp437Glyph(static_cast<std::uint8_t>(c))) {
        const auto b = static_cast<std::uint8_t>(g);
        if (b < 32 || b == 127) {
          Fail("echo of byte " + std::to_string(static_cast<std::uint8_t>(c)) + " sends control byte " +
               std::to_string(b));
        }
      }
    }
  }
  void MoveBack() override {}
  void EraseLast() override {}
  void EndLine() override {}
  void Flush() override {}
  void EndLineForMessage() override {}
};

class NoMessages : public zquad::MessageOutput {
 public:
  void WriteMessage(std::string_view line) override { Fail("a message from keyboard input: " + std::string(line)); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  DecodedKeys keys(bytes);
  CheckingScreen screen;
  NoMessages messages;
  zquad::TypedEntries entries(keys);
  zquad::ConsoleOutput output(screen, messages);
  zquad::Console console(entries, output);
  zquad::fuzz::StartHeapCount();
  const zquad::RunEnd end = zquad::RunProgram(console);
  const long heap = zquad::fuzz::StopHeapCount();
  using How = zquad::RunEnd::How;
  if (end.how != How::kEscape && end.how != How::kEndOfInput && end.how != How::kWithinEquation) {
    Fail("a failure from input that only ended");
  }
  if (end.warnings != 0) Fail("warnings without input lines");
  if (heap > kHeapLimit) Fail("the dialogue held " + std::to_string(heap) + " bytes of heap");
  return 0;
}
