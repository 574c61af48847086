#pragma once

#include <string>

namespace tessary::namerules {

// True for a character code the folder walk refuses: below 32, 127 to 159, or "?".
inline bool IsBadCode(char32_t code) {
    return code < 32 || (code >= 127 && code <= 159) || code == '?';
}

// NameHasBadChars for a UTF-8 name, by code point; invalid UTF-8 counts as bad.
bool Utf8NameHasBadChars(const std::string& name);

}  // namespace tessary::namerules
