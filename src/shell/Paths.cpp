/*
 * Platform-neutral path helpers: the desktop folder with its closing separator, a default
 * streaming enumeration built on MatchingNames, and the file listing, which keeps only the names
 * that FileExistsStrict accepts and so drops folders.
 */
#include "shell/Paths.h"

#include "shell/Failure.h"

namespace tessary {

std::string GetDesktopFolder() {
    std::string desktop = GetSpecialFolder(0);
    if (desktop.empty()) throw Failure("Desktop folder not found", kFailurePathNotFound);
    return desktop + kPathSeparator;
}

void FileEnumeration::EachMatchingName(const std::string& folder, const std::string& pattern,
                                       const NameFound& found) {
    // This fallback reads the whole listing before handing any name on.
    for (const std::string& name : MatchingNames(folder, pattern)) found(name);
}

std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern,
                                           FileEnumeration& enumeration) {
    // The empty text would otherwise name the root folder.
    if (folder.empty()) throw Failure("Path not found", kFailurePathNotFound);
    // A separator is added only when missing, so "C:\docs" and "C:\docs\" give the same prefix.
    std::string prefix = folder.back() == kPathSeparator ? folder : folder + kPathSeparator;
    std::vector<std::string> files;
    for (const std::string& name : enumeration.MatchingNames(prefix, pattern)) {
        if (FileExistsStrict(prefix + name)) files.push_back(name);
    }
    return files;
}

std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern) {
    return ListFilesInFolder(folder, pattern, SystemFileEnumeration());
}

}  // namespace tessary
