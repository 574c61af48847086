#pragma once

// The targets of a batch: files as given, folders walked with all their sub-folders.

#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"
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
    Shard shard;                          // only the targets of this slice are taken
};

// Whether the target at path (as the batch names it) falls in shard: a hash of the path's
// bytes, the same on every machine, so that the slices are disjoint and cover the batch.
bool InShard(const std::string& path, const Shard& shard);

// Files as given; a folder's files level by level ("~" names and hidden regular files left
// out), only those with one of the extensions. Each path once, first occurrence kept.
// outsideShard, when given, counts the targets left to the other slices.
std::vector<TargetEntry> CollectTargets(const std::vector<std::string>& given,
                                        const WalkRules& rules,
                                        std::size_t* outsideShard = nullptr);

// The message when the given folders yield no target.
std::string NoTargetsMessage(const std::vector<std::string>& extensions);

// Whether path is folder or lies under it (both compared by CanonicalKey).
bool IsWithin(const std::string& path, const std::string& folder);

}  // namespace tessary::cli
