#include "app/usage_head.h"
#include "app/usage_text.h"

namespace zquad {

namespace {
constexpr auto kText = usage::WithHead(
    "In a console window zquad asks for a, b and c, then waits for a key: ESC\n"
    "ends, any other key a new equation. From a pipe each line is what would be\n"
    "typed before Enter, with an empty line after each equation. A refused\n"
    "operand or line gets a warning (zquad: argument N: ..., zquad: line N: ...).\n"
    "\n"
    "Examples:\n"
    "  zquad 1 -3 2\n"
    "  zquad --batch < equations.txt\n"
    "  zquad -b -f json -p full eq.txt\n"
    "\n"
    "Exit status: 0 all solved; 1 a warning, a read or write failed, or the\n"
    "input ended within an equation; 2 a usage error; 141 the reader went away.\n"
    "The console's colours and input mode are given back however zquad ends.\n"
    "The keys, the notation and the formats: the README that comes with zquad.\n"
    // Where to report bugs and the home page, last, as GNU programs end.
    "Report bugs to: " ZQUAD_BUG_ADDRESS
    "\n"
    "zquad home page: <" ZQUAD_HOME_PAGE ">\n");
}  // namespace

const std::string_view kUsage(kText.data(), kText.size() - 1);

bool AsksForPlatformHelp(std::string_view argument) { return argument == "/?"; }

}  // namespace zquad
