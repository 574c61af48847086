#pragma once

// Path and file functions shared by the commands. Paths are texts with the platform's
// separator ("\" on Windows, "/" elsewhere); no function here changes letter case or
// resolves relative paths. The platform halves live in posix/ and win/.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tessary {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Attribute bits as the folder walk and the listings compare them.
inline constexpr int kAttrReadOnly = 1;
inline constexpr int kAttrHidden = 2;
inline constexpr int kAttrSystem = 4;
inline constexpr int kAttrDirectory = 16;
inline constexpr int kAttrArchive = 32;
inline constexpr int kAttrReparsePoint = 1024;

// The path of a shell special folder (0 is the desktop), or "" when it cannot be resolved.
std::string GetSpecialFolder(int number);
// The desktop folder followed by one separator. Raises Failure 76 when the desktop folder
// cannot be resolved.
std::string GetDesktopFolder();
// True when the path's modification time can be read. Never raises.
bool FileExists(const std::string& path);
// True when the path is an existing folder, with or without a closing separator.
bool IsFolder(const std::string& path);
// True only for an existing file that can be opened without access rights (never blocks).
bool FileExistsStrict(const std::string& path);
// The bare names of the files in folder matching pattern (Windows wildcard rules), hidden
// and system files included, in enumeration order (sorted by name on POSIX, where the
// directory order is arbitrary); empty when none. Raises Failure when the folder cannot be
// enumerated (also for the empty folder text).
std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern);
// The file opened with fopen's mode, the path read as UTF-8 on every platform; null with
// errno set when it cannot be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);
// Everything after the last separator.
std::string GetFileName(const std::string& path);
// Collapses doubled separators (see the platform rules in the implementation).
std::string CollapseBackslashes(const std::string& path);
// The attribute value of a path. Raises Failure (76 missing, 70 denied).
int GetAttributes(const std::string& path);
// True when a sub-folder name must not be entered by the folder walk.
bool NameHasBadChars(const std::string& name);

// The Windows rules, available on every platform so they can be checked anywhere.
namespace winrules {
std::string GetFileName(const std::string& path);
std::string CollapseBackslashes(const std::string& path);
}  // namespace winrules

// The POSIX rule: one left-to-right pass replacing each "//" by "/".
namespace posixrules {
std::string CollapseBackslashes(const std::string& path);
}  // namespace posixrules

// Windows wildcard matching as FindFirstFile does it: case-insensitive, "*.*" matches every
// name, and a three-character extension also matches longer extensions that begin with it.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// The folder questions of the folder walk, behind an interface so tests can make a folder
// fail as access denied without relying on permissions.
class FolderLookup {
public:
    virtual ~FolderLookup() = default;
    // Attribute value of a folder. Raises Failure.
    virtual int Attributes(const std::string& folder) = 0;
    // True for a drive root ("C:\") or, on POSIX, "/".
    virtual bool IsRoot(const std::string& folder) = 0;
    // Names of the sub-folders in a stable order, linked sub-folders left out on POSIX.
    // Raises Failure 70 when access is denied and 76 when the path is missing.
    virtual std::vector<std::string> SubFolderNames(const std::string& folder) = 0;
};

// The real file system.
FolderLookup& SystemFolderLookup();

using NameFound = std::function<void(const std::string& name)>;

// The wildcard enumeration under ListFilesInFolder, behind an interface so tests can make a
// folder fail (access denied, path not found) without relying on permissions.
class FileEnumeration {
public:
    virtual ~FileEnumeration() = default;
    // The names in folder (which ends with the separator) that match pattern, in
    // enumeration order; folders may be among them. Raises Failure (70 denied, 76 missing).
    virtual std::vector<std::string> MatchingNames(const std::string& folder,
                                                   const std::string& pattern) = 0;
    // The same names handed to found as they are read, so that a folder of any size is never
    // held whole; on POSIX in name order up to ListingOrder's limit (see ListingOrder.h).
    // Names handed on before a failure stay handed on.
    virtual void EachMatchingName(const std::string& folder, const std::string& pattern,
                                  const NameFound& found);
};

// The real file system's enumeration.
FileEnumeration& SystemFileEnumeration();

// ListFilesInFolder over a given enumeration.
std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern,
                                           FileEnumeration& enumeration);

}  // namespace tessary
