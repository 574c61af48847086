#include "shell/win/SystemError.h"

#include <windows.h>

#include <string>

namespace tessary::win {
namespace {

std::string SystemMessage(DWORD error) {
    char buffer[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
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
