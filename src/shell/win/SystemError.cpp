/*
 * Maps a Win32 error code to a Failure: access and sharing errors get the permission code, a
 * missing file, folder, drive or share gets the not-found code, and any other code gets the
 * system's message.
 */
#include "shell/win/SystemError.h"

#include <windows.h>

#include <string>

#include "shell/win/Utf16.h"

namespace tessary::win {
namespace {

std::string SystemMessage(DWORD error) {
    wchar_t buffer[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, buffer, 512, nullptr);
    // FormatMessageW returns length 0 when it fails, which leaves the text empty and gives the
    // numbered fallback; otherwise trailing line breaks are stripped.
    std::string text = win::Utf8(std::wstring_view(buffer, length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? "System error " + std::to_string(error) : text;
}

}  // namespace

Failure FailureFromError(unsigned long error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return Failure("Permission denied", kFailurePermissionDenied);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return Failure("Path not found", kFailurePathNotFound);
        default:
            return Failure(SystemMessage(error), kFailureGeneric);
    }
}

}  // namespace tessary::win
