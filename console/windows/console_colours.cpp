#include "console/windows/console_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "console/colours.h"

namespace zquad {

const ColourTable kClassicColours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                     0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

namespace {

constexpr WORD kForeground = 0x0F;
constexpr WORD kBackground = 0xF0;
// What text needs to be read with ease against its background.
constexpr double kReadable = 4.5;

// Each family in order of preference: the bright colour, its dark one, then
// the nearest hues, then black and white.
constexpr std::uint8_t kYellows[] = {14, 6, 4, 12, 5, 13, 0, 15};
constexpr std::uint8_t kGreens[] = {10, 2, 3, 11, 1, 9, 0, 15};

double Linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF colour) {
  return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) + 0.0722 * Linear(GetBValue(colour));
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first that is readable, or else the most readable of them.
template <std::size_t N>
std::uint8_t Readable(const std::uint8_t (&family)[N], COLORREF background, const ColourTable& table) {
  std::uint8_t best = family[0];
  for (const std::uint8_t colour : family) {
    const double contrast = Contrast(table[colour], background);
    if (contrast >= kReadable) return colour;
    if (contrast > Contrast(table[best], background)) best = colour;
  }
  return best;
}

}  // namespace

ConsoleColours::ConsoleColours(WORD atStart, const ColourTable& table, bool colours)
    : atStart_(atStart), colours_(colours) {
  const COLORREF background = table[(atStart & kBackground) >> 4];
  yellow_ = Readable(kYellows, background, table);
  green_ = Readable(kGreens, background, table);
}

WORD ConsoleColours::AttributeFor(std::uint8_t colour) const {
  if (!colours_ || colour == colour::kLightGrey) return atStart_;
  auto foreground = static_cast<std::uint8_t>(colour & kForeground);
  if (colour == colour::kYellow) foreground = yellow_;
  if (colour == colour::kLightGreen) foreground = green_;
  return static_cast<WORD>((atStart_ & kBackground) | foreground);
}

// A console that keeps no table of its own gives one of a single colour.
ColourTable ColourTableOf(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(output, &info)) return kClassicColours;
  ColourTable table;
  std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), table.begin());
  const bool oneColour = std::all_of(table.begin(), table.end(), [&](COLORREF c) { return c == table[0]; });
  return oneColour ? kClassicColours : table;
}

bool ColoursWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value == nullptr || *value == '\0';
}

}  // namespace zquad
