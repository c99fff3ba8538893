/*
 * Builds a ConsoleColours from the attribute found at start, a colour table and a switch for
 * colours, and checks the attributes it gives for colours 7, 10 and 14. The high hex digit of an
 * attribute is the background and the low one the text. Colour 7 gives back the start attribute;
 * green and yellow keep its background and change the text digit only when colours are on.
 */
#include "console/windows/console_colours.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zquad {
namespace {

// The palette of current Windows consoles, as COLORREF (0x00BBGGRR).
constexpr ColourTable kCampbell = {0x0C0C0C, 0xDA3700, 0x0EA113, 0xDD963A, 0x1F0FC5, 0x981788, 0x009CC1, 0xCCCCCC,
                                   0x767676, 0xFF783B, 0x0CC616, 0xD6D661, 0x5648E7, 0x9E00B4, 0xA5F1F9, 0xF2F2F2};

struct Case {
  const char* console;
  WORD atStart;
  const ColourTable* table;
  bool colours;
  WORD grey, green, yellow;  // the attributes written for 7, 10 and 14
};

TEST(ConsoleColours, AttributesWrittenForTheAttributeFoundAtStart) {
  // The table matters as much as the attribute. At 0x70 yellow becomes dark red (4) in the classic
  // palette, but in kCampbell dark red has only about 3.8:1 on light grey, so the expected digit
  // is 5.
  const Case cases[] = {
      {"grey on black", 0x07, &kClassicColours, true, 0x07, 0x0A, 0x0E},
      {"white on black: ordinary text stays white", 0x0F, &kClassicColours, true, 0x0F, 0x0A, 0x0E},
      {"light cyan on blue", 0x1B, &kClassicColours, true, 0x1B, 0x1A, 0x1E},
      {"color 70: no yellow or green reads on light grey; dark red and dark blue do", 0x70, &kClassicColours, true,
       0x70, 0x71, 0x74},
      {"color F0: the intensity bit kept; dark green reads, dark yellow (4.2:1) does not", 0xF0, &kClassicColours, true,
       0xF0, 0xF2, 0xF4},
      {"bright yellow background", 0xE0, &kClassicColours, true, 0xE0, 0xE2, 0xE4},
      {"dark grey background: only black reads", 0x87, &kClassicColours, true, 0x87, 0x80, 0x80},
      {"dark cyan background: yellow (4.4:1) gives way to white", 0x30, &kClassicColours, true, 0x30, 0x3F, 0x3F},
      {"current palette, dark", 0x07, &kCampbell, true, 0x07, 0x0A, 0x0E},
      {"current palette, color F0", 0xF0, &kCampbell, true, 0xF0, 0xF1, 0xF4},
      {"current palette, color 70", 0x70, &kCampbell, true, 0x70, 0x71, 0x75},
      {"NO_COLOR: the attribute found, always", 0x1B, &kClassicColours, false, 0x1B, 0x1B, 0x1B},
      {"NO_COLOR on a light console", 0xF0, &kClassicColours, false, 0xF0, 0xF0, 0xF0},
  };
  for (const Case& c : cases) {
    const ConsoleColours colours(c.atStart, *c.table, c.colours);
    // All three attributes go into one string, so a failure shows them side by side in
    // hexadecimal.
    char written[64];
    std::snprintf(written, sizeof written, "%02X %02X %02X", colours.AttributeFor(7), colours.AttributeFor(10),
                  colours.AttributeFor(14));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%02X %02X %02X", c.grey, c.green, c.yellow);
    EXPECT_STREQ(written, expected) << c.console;
    EXPECT_EQ(colours.Shown(), c.colours) << c.console;
  }
}

}  // namespace
}  // namespace zquad
