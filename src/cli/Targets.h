#pragma once

// The targets of a batch: files as given, folders walked with all their sub-folders.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessary::cli {

// A target to process, or a given folder that could not be listed (error set).
struct TargetEntry {
    std::string path;
    std::string error;
};

// The folders of a tree, level by level, starting with folder; each ends with a separator.
using FolderWalk = std::function<std::vector<std::string>(const std::string& folder)>;

// The walk a dropped folder gets.
std::vector<std::string> WalkFolderTree(const std::string& folder);

// Files as given; a folder's files level by level ("~" names and hidden regular files left
// out), only those matching "*.EXT" when extension is given. Each path once, first
// occurrence kept.
std::vector<TargetEntry> CollectTargets(const std::vector<std::string>& given,
                                        const std::optional<std::string>& extension,
                                        const FolderWalk& walk = WalkFolderTree);

// A key under which two spellings of one file compare equal.
std::string CanonicalKey(const std::string& path);

}  // namespace tessary::cli
