#pragma once

// Texts are UTF-8 inside the program and UTF-16 at the Win32 boundary, so that a name
// outside the system code page works like any other.

#include <string>
#include <string_view>

namespace tessary::win {

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

}  // namespace tessary::win
