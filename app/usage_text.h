#pragma once

#include <string_view>

namespace zquad {

// What `zquad --help` prints: the manual page (man/zquad.1) in short, and
// kept saying the same things as it; the suite compares the two. Each
// platform has its own (usage_posix.cpp, usage_windows.cpp) after the head
// they share (usage_head.h), naming only what applies there.
extern const std::string_view kUsage;

// The platform's own way of asking for that text besides --help: "/?" on
// Windows, as its own commands answer it; none elsewhere.
bool AsksForPlatformHelp(std::string_view argument);

}  // namespace zquad
