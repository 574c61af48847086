// The path and file functions on Windows, with the ANSI Win32 calls.
#include <windows.h>

#include <cstddef>
#include <string>

#include "shell/NameRules.h"
#include "shell/Paths.h"
#include "shell/win/SystemError.h"

namespace tessary {

std::string GetFileName(const std::string& path) { return winrules::GetFileName(path); }

std::string CollapseBackslashes(const std::string& path) {
    return winrules::CollapseBackslashes(path);
}

int GetAttributes(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw win::FailureFromError(GetLastError());
    return static_cast<int>(attributes);
}

// The last-modified time can be read.
bool FileExists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return !path.empty() && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
}

bool IsFolder(const std::string& path) {
    DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens with no access rights: a folder fails (no backup semantics), a file needs no rights.
bool FileExistsStrict(const std::string& path) {
    if (path.empty()) return false;
    HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Codes in the ANSI code page; a double-byte character is one character above 255.
bool NameHasBadChars(const std::string& name) {
    if (GetACP() == CP_UTF8) return namerules::Utf8NameHasBadChars(name);
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto code = static_cast<unsigned char>(name[i]);
        if (IsDBCSLeadByte(code) && i + 1 < name.size()) {
            ++i;
        } else if (namerules::IsBadCode(code)) {
            return true;
        }
    }
    return false;
}

}  // namespace tessary
