#include "console/terminal/colours.h"

#include <charconv>

#include "console/colours.h"

namespace zquad {

namespace {

// 256-colour entries 28 (#008700) and 130 (#af5f00): 4.7:1 against white.
constexpr std::string_view kDarkGreen = "38;5;28";
constexpr std::string_view kDarkYellow = "38;5;130";

std::string Foreground(std::uint8_t colour, Palette palette) {
  const int pc = colour & 0x0F;
  if (pc == colour::kLightGrey) return "39";
  if (palette == Palette::kLight && pc == colour::kLightGreen) return std::string(kDarkGreen);
  if (palette == Palette::kLight && pc == colour::kYellow) return std::string(kDarkYellow);
  // PC palette: bit 0 blue, bit 2 red; ANSI: bit 0 red, bit 2 blue.
  const int low = pc & 7;
  const int ansi = ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2);
  return std::to_string(((pc & 8) != 0 ? 90 : 30) + ansi);
}

// A hex colour part of one to four digits, as a fraction of its full scale.
std::optional<double> HexPart(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value / static_cast<double>((1u << (4 * digits.size())) - 1);
}

}  // namespace

std::string ColourSequence(std::uint8_t colour, Palette palette) {
  if (palette == Palette::kNone) return "";
  const bool blink = (colour & 0x80) != 0;
  return "\x1b[" + Foreground(colour, palette) + (blink ? ";5m" : ";25m");
}

std::optional<bool> LightFromRgb(std::string_view answer) {
  constexpr std::string_view kPrefix = "rgb:";
  if (answer.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  answer.remove_prefix(kPrefix.size());
  double parts[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t slash = i < 2 ? answer.find('/') : answer.size();
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<double> part = HexPart(answer.substr(0, slash));
    if (!part) return std::nullopt;
    parts[i] = *part;
    answer.remove_prefix(i < 2 ? slash + 1 : slash);
  }
  // Perceived brightness: green counts most, blue least.
  const double luma = 0.299 * parts[0] + 0.587 * parts[1] + 0.114 * parts[2];
  return luma > 0.5;
}

std::optional<bool> LightFromColorFgBg(std::string_view value) {
  const std::size_t last = value.rfind(';');
  if (last == std::string_view::npos) return std::nullopt;
  const std::string_view bg = value.substr(last + 1);
  int n = -1;
  const auto [end, error] = std::from_chars(bg.data(), bg.data() + bg.size(), n);
  if (error != std::errc() || end != bg.data() + bg.size()) return std::nullopt;
  return n == 7 || n == 15;
}

}  // namespace zquad
