// The path and file functions on Windows, through the UTF-16 Win32 calls.
#include <windows.h>

#include <cstddef>
#include <string>

#include "shell/NameRules.h"
#include "shell/Paths.h"
#include "shell/win/SystemError.h"
#include "shell/win/Utf16.h"

namespace tessary {

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(win::Utf16(path).c_str(), win::Utf16(mode).c_str());
}

std::string GetFileName(const std::string& path) { return winrules::GetFileName(path); }

std::string CollapseBackslashes(const std::string& path) {
    return winrules::CollapseBackslashes(path);
}

int GetAttributes(const std::string& path) {
    DWORD attributes = GetFileAttributesW(win::Utf16(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw win::FailureFromError(GetLastError());
    return static_cast<int>(attributes);
}

// The last-modified time can be read.
bool FileExists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return !path.empty() &&
           GetFileAttributesExW(win::Utf16(path).c_str(), GetFileExInfoStandard, &data);
}

bool IsFolder(const std::string& path) {
    DWORD attributes =
        path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(win::Utf16(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens with no access rights: a folder fails (no backup semantics), a file needs no rights.
bool FileExistsStrict(const std::string& path) {
    if (path.empty()) return false;
    HANDLE file =
        CreateFileW(win::Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Names are UTF-8 here whatever the system code page, so the rule goes by code point.
bool NameHasBadChars(const std::string& name) { return namerules::Utf8NameHasBadChars(name); }

}  // namespace tessary
