#include <shlobj.h>
#include <windows.h>

#include <string>

#include "shell/Paths.h"

namespace tessary {

std::string GetSpecialFolder(int number) {
    LPITEMIDLIST list = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, number, &list) != S_OK) return "";
    char path[512] = {};
    BOOL converted = SHGetPathFromIDListA(list, path);
    CoTaskMemFree(list);
    return converted ? std::string(path) : std::string();
}

}  // namespace tessary
