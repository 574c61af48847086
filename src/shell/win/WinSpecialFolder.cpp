/*
 * Resolves a shell special-folder number to a UTF-8 path, or empty text when the shell has no
 * location or no file-system path for it.
 */
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "shell/Paths.h"
#include "shell/win/Utf16.h"

namespace tessary {

std::string GetSpecialFolder(int number) {
    LPITEMIDLIST list = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, number, &list) != S_OK) return "";
    wchar_t path[MAX_PATH] = {};
    BOOL converted = SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    return converted ? win::Utf8(path) : std::string();
}

}  // namespace tessary
