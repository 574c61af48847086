// The path and file functions on POSIX: "/" separator, attribute bits from the file mode
// and the name.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/NameRules.h"
#include "shell/Paths.h"
#include "shell/posix/SystemError.h"

namespace tessary {
namespace {

// The last component, ignoring closing separators ("/a/.b/" gives ".b").
std::string LastComponent(const std::string& path) {
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return "";
    std::size_t start = path.rfind('/', end);
    start = start == std::string::npos ? 0 : start + 1;
    return path.substr(start, end - start + 1);
}

bool IsHiddenName(const std::string& name) {
    return name.size() > 1 && name[0] == '.' && name != "..";
}

// The desktop trash (the user's own under the data folder, and a volume's `.Trash` or
// `.Trash-<uid>`) counts as a system folder, as the recycle bin does on Windows, so that
// folder scans leave out deleted documents.
bool IsTrashFolder(const std::string& path) {
    const std::string name = LastComponent(path);
    if (name == ".Trash") return true;
    if (name.rfind(".Trash-", 0) == 0 && name.size() > 7 &&
        name.find_first_not_of("0123456789", 7) == std::string::npos) {
        return true;
    }
    if (name != "Trash") return false;
    std::string parent = path.substr(0, path.find_last_not_of('/') + 1);
    parent.resize(parent.size() - name.size());
    const std::string standard = "/.local/share/";
    if (parent.size() >= standard.size() &&
        parent.compare(parent.size() - standard.size(), standard.size(), standard) == 0) {
        return true;
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    return dataHome != nullptr && *dataHome != '\0' && parent == std::string(dataHome) + "/";
}

// The type bits of what the path names, following a link to its target when there is one.
int TypeAttributes(const std::string& path, const struct stat& info) {
    struct stat target = info;
    int attributes = 0;
    if (S_ISLNK(info.st_mode)) {
        attributes |= kAttrReparsePoint;
        if (stat(path.c_str(), &target) != 0) return attributes;
    }
    if (S_ISDIR(target.st_mode)) attributes |= kAttrDirectory;
    if (S_ISREG(target.st_mode)) attributes |= kAttrArchive;
    return attributes;
}

// Not writable by this user; a dangling link is not read-only, only unresolvable.
bool IsReadOnlyForUser(const std::string& path) {
    if (access(path.c_str(), W_OK) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::string GetFileName(const std::string& path) {
    std::size_t last = path.rfind('/');
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string CollapseBackslashes(const std::string& path) {
    return posixrules::CollapseBackslashes(path);
}

int GetAttributes(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) throw posix::FailureFromErrno(errno);
    int attributes = TypeAttributes(path, info);
    if (IsHiddenName(LastComponent(path))) attributes |= kAttrHidden;
    if ((attributes & kAttrDirectory) != 0 && IsTrashFolder(path)) {
        attributes |= kAttrHidden | kAttrSystem;
    }
    if (IsReadOnlyForUser(path)) attributes |= kAttrReadOnly;
    return attributes;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Only a regular file counts; the non-blocking open keeps a FIFO from stalling the walk.
bool FileExistsStrict(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

// Names are UTF-8 here, so the test applies to code points.
bool NameHasBadChars(const std::string& name) { return namerules::Utf8NameHasBadChars(name); }

}  // namespace tessary
