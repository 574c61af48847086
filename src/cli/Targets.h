#pragma once

// The targets of a batch: files as given, folders walked with all their sub-folders.

#include <optional>
#include <string>
#include <vector>

#include "engine/OutputRules.h"

namespace tessary::cli {

// A target to process, or a given folder that could not be listed (error set).
struct TargetEntry {
    std::string path;
    std::string error;
};

// What a batch takes from the folders it is given.
struct WalkRules {
    std::vector<std::string> extensions;  // compared without regard to case; "*" takes all
    std::string excludedFolder;           // never walked, nor anything under it; empty: none
};

// Files as given; a folder's files level by level ("~" names and hidden regular files left
// out), only those with one of the extensions. Each path once, first occurrence kept.
std::vector<TargetEntry> CollectTargets(const std::vector<std::string>& given,
                                        const WalkRules& rules);

// The message when the given folders yield no target.
std::string NoTargetsMessage(const std::vector<std::string>& extensions);

// Whether path is folder or lies under it (both compared by CanonicalKey).
bool IsWithin(const std::string& path, const std::string& folder);

}  // namespace tessary::cli
