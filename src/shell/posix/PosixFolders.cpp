// Folder enumeration on POSIX: the listing of ListFilesInFolder and the folder walk's
// questions. Directory order is arbitrary here, so names come sorted (a streamed listing as
// ListingOrder hands them on).
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "shell/ListingOrder.h"
#include "shell/Paths.h"
#include "shell/posix/SystemError.h"

namespace tessary {
namespace {

using DirHandle = std::unique_ptr<DIR, int (*)(DIR*)>;

DirHandle OpenFolder(const std::string& folder) {
    DirHandle handle(opendir(folder.c_str()), closedir);
    if (!handle) throw posix::FailureFromErrno(errno);
    return handle;
}

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Hands each entry of a folder except "." and ".." that keep takes (given the directory's
// descriptor, for type tests relative to it) to found, as readdir reads it.
template <class Keep, class Found>
void EachEntry(const std::string& folder, Keep keep, Found found) {
    DirHandle handle = OpenFolder(folder);
    errno = 0;
    while (dirent* entry = readdir(handle.get())) {
        std::string name = entry->d_name;
        if (!IsDotEntry(name) && keep(dirfd(handle.get()), name)) found(std::move(name));
        errno = 0;
    }
    if (errno != 0) throw posix::FailureFromErrno(errno);
}

template <class Keep>
std::vector<std::string> SortedEntries(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    EachEntry(folder, keep, [&names](std::string name) { names.push_back(std::move(name)); });
    std::sort(names.begin(), names.end());
    return names;
}

// A real sub-folder: a linked one is never entered, since any link can loop.
bool IsUnlinkedFolder(int directory, const std::string& name) {
    struct stat info {};
    return fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(info.st_mode);
}

class PosixFolderLookup : public FolderLookup {
public:
    int Attributes(const std::string& folder) override { return GetAttributes(folder); }

    bool IsRoot(const std::string& folder) override {
        return !folder.empty() && folder.find_first_not_of('/') == std::string::npos;
    }

    std::vector<std::string> SubFolderNames(const std::string& folder) override {
        return SortedEntries(folder, IsUnlinkedFolder);
    }
};

class PosixFileEnumeration : public FileEnumeration {
public:
    std::vector<std::string> MatchingNames(const std::string& folder,
                                           const std::string& pattern) override {
        return SortedEntries(folder, [&pattern](int, const std::string& name) {
            return WildcardMatch(pattern, name);
        });
    }

    void EachMatchingName(const std::string& folder, const std::string& pattern,
                          const NameFound& found) override {
        ListingOrder order(found);
        EachEntry(
            folder,
            [&pattern](int, const std::string& name) { return WildcardMatch(pattern, name); },
            [&order](std::string name) { order.Add(std::move(name)); });
        order.End();
    }
};

}  // namespace

FolderLookup& SystemFolderLookup() {
    static PosixFolderLookup lookup;
    return lookup;
}

FileEnumeration& SystemFileEnumeration() {
    static PosixFileEnumeration enumeration;
    return enumeration;
}

}  // namespace tessary
