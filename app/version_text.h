#pragma once

#include <string_view>

namespace zquad {

// What `zquad --version` prints, in the form GNU programs use. The copyright
// line is that of LICENSE; the suite compares the two.
constexpr std::string_view kVersion = "zquad " ZQUAD_VERSION
                                      "\n"
                                      "Copyright (c) 2026 the zquad developers\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace zquad
