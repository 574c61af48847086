#pragma once

// The targets of a batch: files as given, folders walked with all their sub-folders.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// The targets of CollectTargets as the walk finds them: the walk runs on a thread of its own,
// at most kAhead targets ahead of the batch, so that a folder of a million files gives its
// first results at once and is never held in memory whole.
class TargetStream {
public:
    static constexpr std::size_t kAhead = 1024;

    // found hears of each target (not of a folder that could not be listed) on the walk's
    // thread, as soon as it is found.
    TargetStream(std::vector<std::string> given, WalkRules rules,
                 std::function<void(const std::string&)> found);
    ~TargetStream();  // the walk is stopped
    TargetStream(const TargetStream&) = delete;
    TargetStream& operator=(const TargetStream&) = delete;

    // The next target in walk order, or nothing once the walk has ended.
    std::optional<TargetEntry> Next();
    // Waits until the walk has ended or is kAhead targets ahead.
    void WaitAhead();
    // Whether every target has been found; then Found() is the number of them all.
    bool Ended() const;
    // The targets found so far (folders that could not be listed not counted).
    std::size_t Found() const;
    // The targets left to other slices; final once ended.
    std::size_t OutsideShard() const;

private:
    void Walk(const std::vector<std::string>& given, const WalkRules& rules);
    void Push(TargetEntry entry);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TargetEntry> queue_;
    bool ended_ = false;
    bool stopping_ = false;
    std::size_t found_ = 0;
    std::atomic<std::size_t> outsideShard_ = 0;
    std::function<void(const std::string&)> onFound_;
    std::thread walker_;
};

// Whether the file name at path ends in one of the extensions, compared without regard to
// case; "*" takes every name.
bool HasExtension(const std::string& path, const std::vector<std::string>& extensions);

// The message when the given folders yield no target.
std::string NoTargetsMessage(const std::vector<std::string>& extensions);

// Whether path is folder or lies under it (both compared by CanonicalKey).
bool IsWithin(const std::string& path, const std::string& folder);

}  // namespace tessary::cli
