#include "app/usage_head.h"
#include "app/usage_text.h"

namespace zquad {

namespace {
constexpr auto kText = usage::WithHead(
    "At a terminal zquad asks for a, b and c, then waits for a key: ESC ends, any\n"
    "other key a new equation. From a pipe each line is what would be typed\n"
    "before Enter, with an empty line after each equation. A refused operand or\n"
    "line gets a warning (zquad: argument N: ..., zquad: line N: ...).\n"
    "\n"
    "Examples:\n"
    "  zquad 1 -3 2\n"
    "  zquad --batch < equations.txt\n"
    "  zquad -b -f json -p full eq.txt | jq -c .z1\n"
    "\n"
    "Exit status: 0 all solved; 1 a warning, a read or write failed, or the\n"
    "input ended within an equation; 2 a usage error; 128+n ended by signal n.\n"
    "\n"
    "Environment: NO_COLOR, TERM, COLORFGBG, TMUX, STY, LC_ALL, LC_CTYPE, LANG.\n"
    "The keys, the notation, the formats and the warnings: man zquad.\n"
    // Where to report bugs and the home page, last, as GNU programs end.
    "Report bugs to: " ZQUAD_BUG_ADDRESS
    "\n"
    "zquad home page: <" ZQUAD_HOME_PAGE ">\n");
}  // namespace

const std::string_view kUsage(kText.data(), kText.size() - 1);

bool AsksForPlatformHelp(std::string_view) { return false; }

}  // namespace zquad
