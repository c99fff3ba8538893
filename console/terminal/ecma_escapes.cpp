#include <string>

#include "console/terminal/escapes.h"

namespace zquad {

namespace {

class Ecma final : public TerminalEscapes {
 public:
  int Colours() const override { return 256; }
  bool Bold() const override { return true; }
  std::string Move(Direction direction, std::size_t n) const override {
    return "\x1b[" + std::to_string(n) + static_cast<char>(direction);
  }
  std::string HomeAndErase() const override { return "\x1b[H\x1b[2J"; }
  std::string EraseBelow() const override { return "\x1b[J"; }
  std::string ResetAttributes() const override { return std::string(escapes::kResetAttributes); }
  std::string Colour(Ink ink, bool blink, bool boldInUse) const override {
    std::string sgr = "\x1b[" + Foreground(ink.index);
    if (boldInUse) sgr += ink.bold ? ";1" : ";22";
    return sgr + (blink ? ";5m" : ";25m");
  }

 private:
  static std::string Foreground(int index) {
    if (index < 0) return "39";
    if (index < 8) return std::to_string(30 + index);
    if (index < 16) return std::to_string(90 + index - 8);
    return "38;5;" + std::to_string(index);
  }
};

}  // namespace

std::shared_ptr<const TerminalEscapes> EcmaEscapes() {
  static const auto ecma = std::make_shared<const Ecma>();
  return ecma;
}

}  // namespace zquad
