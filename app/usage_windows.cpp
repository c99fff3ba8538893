#include "app/usage_head.h"
#include "app/usage_text.h"

namespace zquad {

namespace {
constexpr auto kText = usage::WithHead(
    "In a console window zquad asks for a, b and c, then waits for a key: ESC\n"
    "ends, any other key starts a new equation. From a pipe each line is what\n"
    "would be typed before Enter, with an empty line after each equation. A\n"
    "refused operand or line gets a warning on standard error (zquad: argument\n"
    "N: ..., zquad: line N: ...) and no result; the others are still solved.\n"
    "\n"
    "Examples:\n"
    "  zquad 1 -3 2\n"
    "  zquad --batch < equations.txt\n"
    "  zquad -b -f json < equations.txt\n"
    "\n"
    "Exit status: 0 all solved; 1 a warning, a read or write failed, or the\n"
    "input ended within an equation; 2 a usage error; 141 the reader of the\n"
    "output went away.\n"
    "\n"
    "The console's colours and input mode are given back however zquad ends.\n"
    "The keys, the notation, the formats and the warnings are described in\n"
    "the README that comes with zquad.\n"
    // Where to report bugs and the home page, last, as GNU programs end.
    "Report bugs to: " ZQUAD_BUG_ADDRESS
    "\n"
    "zquad home page: <" ZQUAD_HOME_PAGE ">\n");
}  // namespace

const std::string_view kUsage(kText.data(), kText.size() - 1);

bool AsksForPlatformHelp(std::string_view argument) { return argument == "/?"; }

}  // namespace zquad
