// The terminal's description from the system's terminfo database, read with
// ncurses' libtinfo.
#include "console/terminal/terminfo.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "console/terminal/terminfo_entries.h"

// After the standard headers: term.h names its capabilities with macros.
#include <term.h>

namespace zquad {

namespace {

// A string capability without its padding ($<5>, for terminals of old that
// needed time), which only matters where output is timed by tputs.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  // (char*)-1 is tigetstr's own answer for a name that is no string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";  // NOLINT(performance-no-int-to-ptr)
  std::string text;
  for (std::string_view rest = value; !rest.empty();) {
    const std::size_t padding = rest.find("$<");
    const std::size_t close = padding == std::string_view::npos ? padding : rest.find('>', padding);
    if (close == std::string_view::npos) {
      text += rest;
      break;
    }
    text += rest.substr(0, padding);
    rest.remove_prefix(close + 1);
  }
  return text;
}

std::string WithNumber(const std::string& capability, int n) {
  const char* text = tiparm(capability.c_str(), n);
  return text ? text : "";
}

int PaletteSize(int colours) {
  if (colours >= 256) return 256;
  if (colours >= 16) return 16;
  return colours >= 8 ? 8 : 0;
}

class Described final : public TerminalEscapes {
 public:
  Described()
      : setForeground_(Capability("setaf")),
        colours_(setForeground_.empty() ? 0 : PaletteSize(tigetnum("colors"))),
        bold_(Capability("bold")),
        blink_(Capability("blink")),
        reset_(Capability("sgr0")),
        clear_(Capability("clear")),
        eraseBelow_(Capability("ed")),
        moves_{Capability("cuu"), Capability("cud"), Capability("cuf"), Capability("cub")},
        steps_{Capability("cuu1"), Capability("cud1"), Capability("cuf1"), Capability("cub1")},
        addressing_(!Capability("cup").empty()),
        pasteOn_(Capability("BE")),
        pasteOff_(Capability("BD")) {}

  // Cursor addressing, and a way to go each way.
  bool MovesTheCursor() const {
    for (int d = 0; d < 4; ++d) {
      if (moves_[d].empty() && steps_[d].empty()) return false;
    }
    return addressing_;
  }

  int Colours() const override { return colours_; }
  bool Bold() const override { return !bold_.empty(); }
  std::string Move(Direction direction, std::size_t n) const override {
    const int d = static_cast<char>(direction) - 'A';
    if (!moves_[d].empty()) return WithNumber(moves_[d], static_cast<int>(n));
    std::string steps;
    for (std::size_t i = 0; i < n; ++i) steps += steps_[d];
    return steps;
  }
  std::string HomeAndErase() const override { return clear_; }
  std::string EraseBelow() const override { return eraseBelow_; }
  std::string ResetAttributes() const override { return reset_; }
  // Attributes are only ever added: each change starts from sgr0.
  std::string Colour(Ink ink, bool blink, bool) const override {
    std::string text = reset_;
    if (ink.index >= 0 && ink.index < colours_) text += WithNumber(setForeground_, ink.index);
    if (ink.bold) text += bold_;
    if (blink) text += blink_;
    return text;
  }
  std::string PasteOn() const override { return pasteOff_.empty() ? "" : pasteOn_; }
  std::string PasteOff() const override { return pasteOn_.empty() ? "" : pasteOff_; }

 private:
  std::string setForeground_;
  int colours_;
  std::string bold_, blink_, reset_, clear_, eraseBelow_;
  std::string moves_[4], steps_[4];  // up, down, right, left
  bool addressing_;
  std::string pasteOn_, pasteOff_;  // extended capabilities, of ncurses 6.2 on
};

}  // namespace

TerminalDescription DescribeTerminal(const char* type, int fd) {
  if (type == nullptr || *type == '\0') return {};
  const TerminfoEnvironment environment{std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS")};
  if (!EntriesAreFiles(type, TerminfoDirectories(environment))) return {};
  int error = 0;
  if (setupterm(type, fd, &error) != 0) return {};  // OK is a macro of curses.h, not included
  auto described = std::make_shared<const Described>();
  // Every capability is copied: the description in memory is not needed
  // again (tiparm works without it).
  del_curterm(cur_term);
  if (!described->MovesTheCursor()) return {TerminalDescription::Kind::kNoCursorMoves, nullptr};
  return {TerminalDescription::Kind::kDescribed, described};
}

}  // namespace zquad
