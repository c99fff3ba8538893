#include "console/terminal/colours.h"

#include <charconv>
#include <cmath>
#include <span>

#include "console/colours.h"

namespace zquad {

namespace {

constexpr double kReadable = 4.5;
constexpr int kBlack = 16, kWhite = 231;  // of the cube, the same on every terminal

// The shades of each hue, brightest first; 11 and 10 are the bright yellow
// and green of the 16 colours (#ffff00, #00ff00 in xterm), 3 and 2 the
// ordinary ones (#cdcd00, #00cd00).
constexpr int kYellows256[] = {11, 220, 214, 178, 172, 136, 130, 94, 58};
constexpr int kGreens256[] = {10, 40, 34, 28, 22};
constexpr int kYellows16[] = {11, 3};
constexpr int kGreens16[] = {10, 2};

constexpr std::uint8_t kXterm16[16][3] = {
    {0x00, 0x00, 0x00}, {0xcd, 0x00, 0x00}, {0x00, 0xcd, 0x00}, {0xcd, 0xcd, 0x00},
    {0x00, 0x00, 0xee}, {0xcd, 0x00, 0xcd}, {0x00, 0xcd, 0xcd}, {0xe5, 0xe5, 0xe5},
    {0x7f, 0x7f, 0x7f}, {0xff, 0x00, 0x00}, {0x00, 0xff, 0x00}, {0xff, 0xff, 0x00},
    {0x5c, 0x5c, 0xff}, {0xff, 0x00, 0xff}, {0x00, 0xff, 0xff}, {0xff, 0xff, 0xff},
};

double Linear(double part) { return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4); }

double Luminance(Rgb c) { return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue); }

Rgb FromBytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// A bright colour of eight is its ordinary colour in bold.
Ink InkOfIndex(int index, int colours, bool bold) {
  if (colours >= 16 || index < 8) return {index, false};
  return {index - 8, bold};
}

double Contrast(int index, Rgb background) { return ContrastRatio(PaletteRgb(index), background); }

// No shade of a hue is readable on every background (white, black, mid grey
// and both Solarized ones): with none known, there is none.
std::optional<int> ChooseShade(std::span<const int> shades, std::optional<Rgb> background) {
  if (!background) return std::nullopt;
  for (const int shade : shades) {
    if (Contrast(shade, *background) >= kReadable) return shade;
  }
  return std::nullopt;
}

Ink ChooseInk(std::span<const int> shades256, std::span<const int> shades16, int colours, bool bold,
              std::optional<Rgb> background) {
  const bool full = colours >= 256;
  std::span<const int> shades = full ? shades256 : shades16;
  // Without bold, eight colours have no bright shades.
  if (colours < 16 && !bold) shades = shades.subspan(1);
  if (const std::optional<int> shade = ChooseShade(shades, background)) return InkOfIndex(*shade, colours, bold);
  if (full && background) {
    return {Contrast(kBlack, *background) >= Contrast(kWhite, *background) ? kBlack : kWhite, false};
  }
  return {-1, bold};
}

// The ANSI index of a PC colour: PC bit 0 is blue and bit 2 red, ANSI the
// other way round.
int AnsiIndex(std::uint8_t pc) {
  const int low = pc & 7;
  return ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2) | (pc & 8);
}

std::optional<double> HexPart(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value / static_cast<double>((1u << (4 * digits.size())) - 1);
}

}  // namespace

Rgb PaletteRgb(int index) {
  if (index < 16) return FromBytes(kXterm16[index][0], kXterm16[index][1], kXterm16[index][2]);
  if (index < 232) {
    const int n = index - 16;
    const auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
    return FromBytes(level(n / 36), level(n / 6 % 6), level(n % 6));
  }
  const int grey = 8 + 10 * (index - 232);
  return FromBytes(grey, grey, grey);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Palette ChoosePalette(int colours, bool bold, std::optional<Rgb> background) {
  Palette palette;
  palette.enabled = colours >= 8;
  palette.colours = colours >= 256 ? 256 : colours >= 16 ? 16 : 8;
  palette.bold = bold;
  palette.yellow = ChooseInk(kYellows256, kYellows16, palette.colours, bold, background);
  palette.green = ChooseInk(kGreens256, kGreens16, palette.colours, bold, background);
  return palette;
}

Ink InkOf(std::uint8_t colour, const Palette& palette) {
  const std::uint8_t pc = colour & 0x0F;
  if (pc == colour::kLightGrey) return {};
  if (pc == colour::kYellow) return palette.yellow;
  if (pc == colour::kLightGreen) return palette.green;
  return InkOfIndex(AnsiIndex(pc), palette.colours, palette.bold);
}

Palette ChooseTerminalPalette(int colours, bool bold, std::optional<Rgb> answered, std::string_view colorFgBg) {
  return ChoosePalette(colours, bold, answered ? answered : BackgroundFromColorFgBg(colorFgBg));
}

bool UsesBold(const Palette& palette) {
  if (!palette.enabled) return false;
  if (palette.yellow.bold || palette.green.bold) return true;
  return palette.colours < 16 && palette.bold;  // the other bright colours
}

std::optional<Rgb> RgbFromAnswer(std::string_view answer) {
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
  return Rgb{parts[0], parts[1], parts[2]};
}

std::optional<Rgb> BackgroundFromColorFgBg(std::string_view value) {
  const std::size_t last = value.rfind(';');
  if (last == std::string_view::npos) return std::nullopt;
  const std::string_view bg = value.substr(last + 1);
  int n = -1;
  const auto [end, error] = std::from_chars(bg.data(), bg.data() + bg.size(), n);
  if (error != std::errc() || end != bg.data() + bg.size()) return std::nullopt;
  return n == 7 || n == 15 ? Rgb{1, 1, 1} : Rgb{};
}

}  // namespace zquad
