// Folder enumeration on Windows with FindFirstFileW, in the file system's own order.
#include <windows.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "shell/Paths.h"
#include "shell/win/SystemError.h"
#include "shell/win/Utf16.h"

namespace tessary {
namespace {

struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Hands every entry of the search except "." and ".." that keep takes to found, as the
// search reads it; a search that finds nothing hands on nothing.
template <class Keep, class Found>
void EachFoundEntry(const std::string& search, Keep keep, Found found) {
    WIN32_FIND_DATAW data{};
    HANDLE first = FindFirstFileW(win::Utf16(search).c_str(), &data);
    if (first == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return;
        throw win::FailureFromError(error);
    }
    FindHandle handle(first);
    do {
        std::string name = win::Utf8(data.cFileName);
        if (!IsDotEntry(name) && keep(data.dwFileAttributes)) found(name);
    } while (FindNextFileW(first, &data));
}

template <class Keep>
std::vector<std::string> FoundEntries(const std::string& search, Keep keep) {
    std::vector<std::string> names;
    EachFoundEntry(search, keep, [&names](const std::string& name) { names.push_back(name); });
    return names;
}

bool IsFile(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0; }

std::string WithSeparator(const std::string& folder) {
    return !folder.empty() && folder.back() == '\\' ? folder : folder + '\\';
}

class WinFolderLookup : public FolderLookup {
public:
    int Attributes(const std::string& folder) override { return GetAttributes(folder); }

    // A drive root: "C:\" (or "C:").
    bool IsRoot(const std::string& folder) override {
        bool drive = folder.size() >= 2 && std::isalpha(static_cast<unsigned char>(folder[0])) &&
                     folder[1] == ':';
        return drive && (folder.size() == 2 || (folder.size() == 3 && folder[2] == '\\'));
    }

    std::vector<std::string> SubFolderNames(const std::string& folder) override {
        return FoundEntries(WithSeparator(folder) + "*", [](DWORD attributes) {
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        });
    }
};

// Hidden and system files are found as well; folders are left to the caller's file test.
class WinFileEnumeration : public FileEnumeration {
public:
    std::vector<std::string> MatchingNames(const std::string& folder,
                                           const std::string& pattern) override {
        return FoundEntries(folder + pattern, IsFile);
    }

    void EachMatchingName(const std::string& folder, const std::string& pattern,
                          const NameFound& found) override {
        EachFoundEntry(folder + pattern, IsFile, found);
    }
};

}  // namespace

FolderLookup& SystemFolderLookup() {
    static WinFolderLookup lookup;
    return lookup;
}

FileEnumeration& SystemFileEnumeration() {
    static WinFileEnumeration enumeration;
    return enumeration;
}

}  // namespace tessary
