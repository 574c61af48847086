#pragma once

// The folder walk: GetSubDirectories2016 expands a collection of folders (each ending with
// the separator) by all their sub-folders, level by level; AppendFolderFiles lists the
// files of every walked folder. Knows no window: it reports through plain callbacks.

#include <functional>
#include <string>
#include <vector>

#include "shell/Guard.h"
#include "shell/Paths.h"

namespace tessary {

using FolderCollection = std::vector<std::string>;
using FileFound = std::function<void(const std::string& path)>;

inline constexpr int kAttrHiddenSystemFolder = 22;
inline constexpr int kAttrHiddenSystemLink = 1046;
inline constexpr int kAttrHiddenArchiveFile = 34;
inline constexpr size_t kMaxPathChars = 260;

// What the sub-folder walk tells its caller.
struct WalkEvents {
    // Between folders, so a window stays responsive.
    std::function<void()> yield;
    // A step of the walk failed (its line and the failure's description); the walk goes on.
    FailureReport stepFailed;
};

// Appends the sub-folders of every entry of folders (recursively when recurse is true).
// A folder whose sub-folders cannot be listed (failure 70 or 76) is dropped from folders.
void GetSubDirectories2016(FolderCollection& folders, bool recurse, FolderLookup& lookup,
                           const WalkEvents& events);

// Lists every folder of the collection with pattern and reports its files ("~" names and
// hidden archive files left out), each statement run through steps.
void AppendFolderFiles(const FolderCollection& folders, const std::string& pattern,
                       const StepRunner& steps, const FileFound& fileFound);

// What the walk of a whole tree tells its caller.
struct TreeWalkEvents {
    WalkEvents walk;
    FileFound fileFound;
    // A walked folder whose files could not be listed, or not to the end: the files reported
    // before the failure stay reported.
    std::function<void(const std::string& folder, const std::string& description)> unreadable;
    // True for a walked folder whose files are not wanted; none when empty.
    std::function<bool(const std::string& folder)> passOver;
    // True for the bare name of a file that is wanted; every file when empty.
    std::function<bool(const std::string& name)> wantsName;
};

// Walks folder's tree level by level and reports the files of every walked folder matching
// pattern, as a dropped folder is walked. Each file is reported as the listing reads it, so a
// folder of any size is never held whole.
void WalkTreeFiles(const std::string& folder, const std::string& pattern, FolderLookup& lookup,
                   FileEnumeration& enumeration, const TreeWalkEvents& events);

// A picked or dropped folder as the walk holds it, followed by one separator. A drive root
// ("C:\\") already ends with its separator and gets no second one, so it is still a root.
std::string WalkedFolder(const std::string& folder);

// The number of characters of a UTF-8 text.
size_t CharCount(const std::string& text);

}  // namespace tessary
