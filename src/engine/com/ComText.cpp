/*
 * Converts between the program's UTF-8 text and automation BSTR strings through the UTF-16
 * helpers.
 */
#include "engine/com/ComText.h"

#include <ole2.h>

#include "shell/win/Utf16.h"

namespace tessary::automation::com {

std::wstring Wide(const std::string& text) { return win::Utf16(text); }

std::string Narrow(const wchar_t* text, size_t length) {
    return text ? win::Utf8(std::wstring_view(text, length)) : std::string();
}

wchar_t* ToBstr(const std::string& text) {
    const std::wstring wide = Wide(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// SysStringLen gives the stored length, so embedded null characters are kept, and a null BSTR is
// passed with length zero.
std::string FromBstr(const wchar_t* text) {
    return Narrow(text, text ? SysStringLen(const_cast<BSTR>(text)) : 0);
}

}  // namespace tessary::automation::com
