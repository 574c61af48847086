#pragma once

// The folder walk: GetSubDirectories2016 expands a collection of folders (each ending with
// the separator) by all their sub-folders, level by level; AppendFolderFiles lists the
// files of every walked folder into the document list.

#include <string>
#include <vector>

#include "doclist/ListContext.h"

namespace tessary {

using FolderCollection = std::vector<std::string>;

inline constexpr int kAttrHiddenSystemFolder = 22;
inline constexpr int kAttrHiddenSystemLink = 1046;
inline constexpr int kAttrHiddenArchiveFile = 34;
inline constexpr size_t kMaxPathChars = 260;

const std::string& WalkLocation();

// Appends the sub-folders of every entry of folders (recursively when recurse is true).
// A folder whose sub-folders cannot be listed (failure 70 or 76) is dropped from folders.
void GetSubDirectories2016(FolderCollection& folders, bool recurse, ListContext& context);

// Lists every folder of the collection with pattern and appends its files ("~" names and
// hidden archive files left out), each statement run through steps.
void AppendFolderFiles(const FolderCollection& folders, const std::string& pattern,
                       ListContext& context, const StepRunner& steps);

// A picked or dropped folder as the walk holds it, followed by one separator. A drive root
// ("C:\\") already ends with its separator and gets no second one, so it is still a root.
std::string WalkedFolder(const std::string& folder);

// The number of characters of a UTF-8 text.
size_t CharCount(const std::string& text);

}  // namespace tessary
