#include "console/terminal/terminfo_entries.h"

#include <sys/stat.h>

namespace zquad {

namespace {

// Debian's ncurses, as `infocmp -D` lists them; the last is also the one an
// empty member of TERMINFO_DIRS stands for.
constexpr const char* kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
constexpr std::string_view kSystemDefault = "/usr/share/terminfo";

void AddEach(std::vector<std::string>& directories, std::string_view list) {
  for (;;) {
    const std::size_t colon = list.find(':');
    const std::string_view one = list.substr(0, colon);
    directories.emplace_back(one.empty() ? kSystemDefault : one);
    if (colon == std::string_view::npos) return;
    list.remove_prefix(colon + 1);
  }
}

// stat follows a symbolic link to what ncurses would open; what cannot be
// reached is passed over by ncurses as well.
bool AFileOrNothing(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return true;
  return S_ISREG(status.st_mode);
}

}  // namespace

std::vector<std::string> TerminfoDirectories(const TerminfoEnvironment& environment) {
  std::vector<std::string> directories;
  if (environment.terminfo && *environment.terminfo) directories.emplace_back(environment.terminfo);
  if (environment.home && *environment.home) directories.push_back(std::string(environment.home) + "/.terminfo");
  if (environment.dirs && *environment.dirs) AddEach(directories, environment.dirs);
  for (const char* system : kSystemDirectories) directories.emplace_back(system);
  return directories;
}

bool EntriesAreFiles(std::string_view type, const std::vector<std::string>& directories) {
  if (type.empty() || type.find('/') != std::string_view::npos) return true;
  for (const std::string& directory : directories) {
    std::string path = directory;
    path += '/';
    path += type.front();
    path += '/';
    path += type;
    if (!AFileOrNothing(path)) return false;
  }
  return true;
}

}  // namespace zquad
