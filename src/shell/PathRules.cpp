#include <cstddef>
#include <string>

#include "shell/Paths.h"

namespace tessary {
namespace {

// One left-to-right pass that replaces each non-overlapping doubled separator by one.
std::string CollapsePairs(const std::string& path, char separator) {
    std::string result;
    result.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        result += path[i];
        if (path[i] == separator && i + 1 < path.size() && path[i + 1] == separator) ++i;
    }
    return result;
}

std::string AfterLast(const std::string& path, char separator) {
    std::size_t last = path.rfind(separator);
    return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace

namespace winrules {

std::string GetFileName(const std::string& path) { return AfterLast(path, '\\'); }

// A path that begins with "\" is a network path: its leading run becomes exactly "\\".
std::string CollapseBackslashes(const std::string& path) {
    if (path.empty() || path[0] != '\\') return CollapsePairs(path, '\\');
    std::size_t rest = path.find_first_not_of('\\', 1);
    if (rest == std::string::npos) rest = path.size();
    return "\\\\" + CollapsePairs(path.substr(rest), '\\');
}

}  // namespace winrules

namespace posixrules {

// POSIX has no network paths, so only the pair rule applies.
std::string CollapseBackslashes(const std::string& path) { return CollapsePairs(path, '/'); }

}  // namespace posixrules
}  // namespace tessary
