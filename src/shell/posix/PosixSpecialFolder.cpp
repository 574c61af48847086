// Special folders on POSIX. Only the desktop (0) is known: the XDG desktop folder when it
// exists, else the home folder, so that a first start never names a missing folder.
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "shell/Paths.h"

namespace tessary {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// The value of XDG_DESKTOP_DIR="$HOME/..." in user-dirs.dirs, with $HOME expanded.
std::string ConfiguredDesktop(const std::string& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    const std::string key = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value.replace(0, 5, home);
        return value;
    }
    return home + "/Desktop";
}

}  // namespace

std::string GetSpecialFolder(int number) {
    if (number != 0) return "";
    std::string home = HomeFolder();
    if (home.empty()) return "";
    std::string desktop = ConfiguredDesktop(home);
    return IsFolder(desktop) ? desktop : home;
}

}  // namespace tessary
