#pragma once

// Texts between the program (UTF-8) and automation strings (UTF-16).

#include <string>

namespace tessary::automation::com {

std::wstring Wide(const std::string& text);
std::string Narrow(const wchar_t* text, size_t length);
// A new automation string (free it with SysFreeString).
wchar_t* ToBstr(const std::string& text);
// The text of an automation string; a null string is the empty text.
std::string FromBstr(const wchar_t* text);

}  // namespace tessary::automation::com
