/*
 * Gathers the targets of a batch from the given paths. Files pass straight through; folders are
 * walked, taking names with an accepted extension and skipping the excluded folder. TargetList
 * drops paths outside this run's slice and paths already seen, compared by canonical key.
 * CollectTargets walks synchronously. TargetStream walks on its own thread into a bounded queue
 * that Next drains; the two sides share one mutex and one condition variable, and the destructor
 * stops the walk and joins it.
 */
#include "cli/Targets.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>

#include "doclist/FolderWalk.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace {

std::string WithoutClosingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    return folder;
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The targets in the slice, each path once, handed on as they are found.
class TargetList {
public:
    using Sink = std::function<void(TargetEntry)>;
    TargetList(const Shard& shard, Sink sink) : shard_(shard), sink_(std::move(sink)) {}
    void Add(TargetEntry entry) {
        // The slice is tested first, so a path outside it is counted each time it is reached.
        if (!InShard(entry.path, shard_)) {
            ++outsideShard_;
            return;
        }
        // Handed on only when Insert reports the fingerprint new, so a file both given and found
        // in a walked folder comes once.
        if (seen_.Insert(TextFingerprint(CanonicalKey(entry.path)))) sink_(std::move(entry));
    }
    std::size_t OutsideShard() const { return outsideShard_; }

private:
    Shard shard_;
    Sink sink_;
    std::size_t outsideShard_ = 0;
    FingerprintSet seen_;
};

// Thrown through the walk to end it early.
struct WalkStopped {};

// A failed step of the walk is told and the walk goes on, as in the window.
void WarnOfStep(int /*line*/, const std::string& description) {
    // Only the text before the first '\r' is printed; with none, find gives npos and the whole
    // description is kept.
    std::cerr << "warning: " << description.substr(0, description.find('\r')) << '\n';
}

void AddFolder(const std::string& folder, const WalkRules& rules, TargetList& targets) {
    TreeWalkEvents events{
        {[] {}, WarnOfStep},
        [&](const std::string& file) {
            targets.Add({file, ""});
        },
        [&](const std::string& level, const std::string& description) {
            // A folder that cannot be listed becomes an entry with an error, reported like a
            // failed target.
            targets.Add({level, "cannot list the folder: " + description});
        },
        [&](const std::string& level) {
            // Levels inside the excluded folder are not walked.
            return !rules.excludedFolder.empty() && IsWithin(level, rules.excludedFolder);
        },
        [&](const std::string& name) { return HasExtension(name, rules.extensions); }};
    // Every name is listed; the extension callback does the filtering.
    WalkTreeFiles(WithoutClosingSeparators(folder), "*", SystemFolderLookup(),
                  SystemFileEnumeration(), events);
}

}  // namespace

bool HasExtension(const std::string& path, const std::vector<std::string>& extensions) {
    std::string name = GetFileName(path);
    auto dot = name.rfind('.');
    // The extension follows the last dot of the file name and is lowercased, so "Report.DOCX"
    // gives "docx"; without a dot it is "".
    std::string extension = dot == std::string::npos ? "" : Lowered(name.substr(dot + 1));
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& wanted) {
        return wanted == "*" || Lowered(wanted) == extension;
    });
}

std::string NoTargetsMessage(const std::vector<std::string>& extensions) {
    std::string kinds;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        // "*" anywhere in the list gives the general message.
        if (extensions[i] == "*") return "no targets: the folders given hold no files";
        // Four extensions read "*.docx, *.docm, *.dotx or *.dotm".
        kinds += i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ";
        kinds += "*." + extensions[i];
    }
    return "no targets: the folders given hold no " + kinds + " files";
}

bool IsWithin(const std::string& path, const std::string& folder) {
    std::string key = WithoutClosingSeparators(CanonicalKey(path));
    std::string base = WithoutClosingSeparators(CanonicalKey(folder));
    if (key.compare(0, base.size(), base) != 0) return false;
    // The boundary test keeps "/a/bc" out of "/a/b"; a base still ending in a separator is a root,
    // under which every prefixed path lies.
    return key.size() == base.size() || key[base.size()] == kPathSeparator ||
           base.back() == kPathSeparator;
}

bool InShard(const std::string& path, const Shard& shard) {
    // A count of 0 or 1 takes every path.
    if (shard.count <= 1) return true;
    // 64-bit FNV-1a: defined to the bit, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : path) hash = (hash ^ byte) * 1099511628211ull;
    // The bytes are hashed as the path is spelled, not as its canonical key. With count 4, index 2
    // takes the paths whose hash leaves remainder 1.
    return hash % shard.count == shard.index - 1;
}

namespace {

// Hands each target of the given paths to targets, in walk order.
void WalkGiven(const std::vector<std::string>& given, const WalkRules& rules, TargetList& targets) {
    for (const std::string& path : given) {
        if (!IsFolder(path)) {
            // A given file is taken whatever its extension.
            targets.Add({path, ""});
        } else if (!rules.excludedFolder.empty() && IsWithin(path, rules.excludedFolder)) {
            // A given folder inside the excluded folder is reported instead of walked.
            targets.Add({path, "not walked: it is the output folder or lies inside it"});
        } else {
            AddFolder(path, rules, targets);
        }
    }
}

}  // namespace

std::vector<TargetEntry> CollectTargets(const std::vector<std::string>& given,
                                        const WalkRules& rules, std::size_t* outsideShard) {
    std::vector<TargetEntry> entries;
    TargetList targets(rules.shard,
                       [&](TargetEntry entry) { entries.push_back(std::move(entry)); });
    WalkGiven(given, rules, targets);
    // The count is passed back only when the caller asks for it.
    if (outsideShard) *outsideShard = targets.OutsideShard();
    return entries;
}

// The walk starts on its own thread as soon as the stream is made.
TargetStream::TargetStream(std::vector<std::string> given, WalkRules rules,
                           std::function<void(const std::string&)> found)
    : onFound_(std::move(found)),
      walker_([this, given = std::move(given), rules = std::move(rules)] { Walk(given, rules); }) {}

// Setting stopping_ under the lock and notifying wakes a Push blocked on a full queue, which then
// throws WalkStopped, so the join cannot wait forever.
TargetStream::~TargetStream() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    walker_.join();
}

void TargetStream::Walk(const std::vector<std::string>& given, const WalkRules& rules) {
    TargetList targets(rules.shard, [this](TargetEntry entry) { Push(std::move(entry)); });
    try {
        WalkGiven(given, rules, targets);
    } catch (const WalkStopped&) {
        // The batch has gone: nothing waits for the rest.
    }
    // Stored before ended_ is set under the lock, so OutsideShard's count is final once Ended
    // returns true.
    outsideShard_ = targets.OutsideShard();
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void TargetStream::Push(TargetEntry entry) {
    // Called before any wait for room in the queue, and only for entries without an error.
    if (entry.error.empty()) onFound_(entry.path);
    std::unique_lock lock(mutex_);
    // Blocks while the queue holds kAhead entries, so the walk runs at most that far ahead of the
    // batch.
    changed_.wait(lock, [this] { return stopping_ || queue_.size() < kAhead; });
    if (stopping_) throw WalkStopped{};
    if (entry.error.empty()) ++found_;
    queue_.push_back(std::move(entry));
    changed_.notify_all();
}

std::optional<TargetEntry> TargetStream::Next() {
    std::unique_lock lock(mutex_);
    // Returns nothing only once the walk has ended and the queue is empty.
    changed_.wait(lock, [this] { return ended_ || !queue_.empty(); });
    if (queue_.empty()) return std::nullopt;
    TargetEntry entry = std::move(queue_.front());
    queue_.pop_front();
    // Wakes a Push waiting for room.
    changed_.notify_all();
    return entry;
}

void TargetStream::WaitAhead() {
    std::unique_lock lock(mutex_);
    // Waits until kAhead entries are queued or the walk is over.
    changed_.wait(lock, [this] { return ended_ || queue_.size() >= kAhead; });
}

bool TargetStream::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

std::size_t TargetStream::Found() const {
    std::lock_guard lock(mutex_);
    return found_;
}

std::size_t TargetStream::OutsideShard() const { return outsideShard_; }

}  // namespace tessary::cli
