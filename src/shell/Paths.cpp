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
    for (const std::string& name : MatchingNames(folder, pattern)) found(name);
}

namespace {

std::string ListedPrefix(const std::string& folder) {
    // The empty text would otherwise name the root folder.
    if (folder.empty()) throw Failure("Path not found", kFailurePathNotFound);
    return folder.back() == kPathSeparator ? folder : folder + kPathSeparator;
}

}  // namespace

std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern,
                                           FileEnumeration& enumeration) {
    std::string prefix = ListedPrefix(folder);
    std::vector<std::string> files;
    for (const std::string& name : enumeration.MatchingNames(prefix, pattern)) {
        if (FileExistsStrict(prefix + name)) files.push_back(name);
    }
    return files;
}

void EachFileInFolder(const std::string& folder, const std::string& pattern,
                      FileEnumeration& enumeration, const NameFound& found) {
    std::string prefix = ListedPrefix(folder);
    enumeration.EachMatchingName(prefix, pattern, [&](const std::string& name) {
        if (FileExistsStrict(prefix + name)) found(name);
    });
}

std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern) {
    return ListFilesInFolder(folder, pattern, SystemFileEnumeration());
}

}  // namespace tessary
