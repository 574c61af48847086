#include <cctype>
#include <cstddef>
#include <string>

#include "shell/Paths.h"

namespace tessary {
namespace {

bool SameLetter(char a, char b) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return lower(a) == lower(b);
}

// "*" matches any run, "?" one character, everything else itself regardless of case.
bool Glob(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++, resume = n;
        } else if (star != std::string::npos) {
            p = star + 1, n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "x.*" also matches "x": a trailing ".*" stands for "any extension or none".
bool MatchesWithoutExtension(const std::string& pattern, const std::string& name) {
    return EndsWith(pattern, ".*") && name.find('.') == std::string::npos &&
           Glob(pattern.substr(0, pattern.size() - 2), name);
}

// A three-character extension also matches longer ones that begin with it, as the short
// name of "a.docx" is "A~1.DOC".
bool MatchesShortExtension(const std::string& pattern, const std::string& name) {
    std::size_t patternDot = pattern.rfind('.');
    std::size_t nameDot = name.rfind('.');
    if (patternDot == std::string::npos || nameDot == std::string::npos) return false;
    std::string extension = pattern.substr(patternDot + 1);
    if (extension.size() != 3 || extension.find('*') != std::string::npos) return false;
    if (name.size() - nameDot - 1 <= 3) return false;
    return Glob(pattern, name.substr(0, nameDot + 4));
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    return Glob(pattern, name) || MatchesWithoutExtension(pattern, name) ||
           MatchesShortExtension(pattern, name);
}

}  // namespace tessary
