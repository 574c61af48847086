/*
 * Decides where each result is saved and which outputs a batch must refuse. Each path is reduced
 * to a canonical key. The key's text fingerprint, and the file's identity where the lookup finds
 * one, go into FingerprintSets: one pair of sets for the batch's targets and one pair for the
 * outputs already written. Clash checks an output against the master, then the written sets, then
 * the targets. AddTarget must therefore see each target, and Written each saved output, before the
 * decisions they affect.
 */
#include "engine/OutputRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <utility>

#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary {

std::string OutputPathFor(const std::string& outFolder, const std::string& target) {
    if (outFolder.empty()) return target;
    // Only the target's file name is kept, so targets in different folders that share a file name
    // map to one output.
    return CollapseBackslashes(outFolder + kPathSeparator + GetFileName(target));
}

std::string CanonicalKey(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(FsPath(path), error);
    // When the path cannot be made canonical, it is made absolute and normalised lexically. If
    // that fails too, the raw path is the key.
    if (error) canonical = std::filesystem::absolute(FsPath(path), error).lexically_normal();
    std::string key = error ? path : Utf8Path(canonical);
#ifdef _WIN32
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    return key;
}

bool FingerprintSet::Insert(Fingerprint fingerprint) {
    if (Contains(fingerprint)) return false;
    tail_.push_back(fingerprint);
    // At 512 unsorted members the tail becomes a sorted run, so a lookup scans at most 511 members
    // one by one.
    if (tail_.size() == kTail) SettleTail();
    return true;
}

// The full tail becomes a sorted run; runs are merged while one is no larger than twice the
// run after it, so runs halve in size at least and each member is moved about log n times.
void FingerprintSet::SettleTail() {
    std::sort(tail_.begin(), tail_.end());
    runs_.push_back(std::exchange(tail_, {}));
    // With runs of 512 arriving, the first two merge into 1024 and the next makes 1536. The fourth
    // stays beside it. The fifth merges with the fourth into 1024, which then merges with 1536
    // into 2560.
    while (runs_.size() >= 2 && runs_[runs_.size() - 2].size() <= 2 * runs_.back().size()) {
        std::vector<Fingerprint> later = std::move(runs_.back());
        runs_.pop_back();
        std::vector<Fingerprint>& earlier = runs_.back();
        std::vector<Fingerprint> merged;
        merged.reserve(earlier.size() + later.size());
        std::merge(earlier.begin(), earlier.end(), later.begin(), later.end(),
                   std::back_inserter(merged));
        earlier = std::move(merged);
    }
}

bool FingerprintSet::Contains(Fingerprint fingerprint) const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [&](const std::vector<Fingerprint>& run) {
                           return std::binary_search(run.begin(), run.end(), fingerprint);
                       }) ||
           std::find(tail_.begin(), tail_.end(), fingerprint) != tail_.end();
}

FingerprintSet::Fingerprint TextFingerprint(std::string_view text) {
    std::uint64_t fnv = 14695981039346656037ull;  // 64-bit FNV-1a
    for (unsigned char byte : text) fnv = (fnv ^ byte) * 1099511628211ull;
    return {fnv, std::hash<std::string_view>{}(text)};
}

FingerprintSet::Fingerprint FileFingerprint(const FileIdentity& file) {
    return {file.volume, file.file};
}

OutputClaims::OutputClaims(const std::vector<std::string>& targets, IdentityLookup identityOf)
    : identityOf_(std::move(identityOf)) {
    for (const std::string& target : targets) AddTarget(target);
}

void OutputClaims::AddTarget(const std::string& target) {
    targets_.Insert(TextFingerprint(CanonicalKey(target)));
    if (auto file = identityOf_(target)) targetFiles_.Insert(FileFingerprint(*file));
}

bool OutputClaims::SameFile(const std::optional<FileIdentity>& output,
                            const std::string& path) const {
    // An output with no identity never counts as the same file. With an identity, it must equal
    // the identity found for path.
    return output && output == identityOf_(path);
}

std::optional<OutputClash> OutputClaims::Clash(const std::string& master, const std::string& target,
                                               const std::string& output) const {
    const std::string key = CanonicalKey(output);
    const auto keyPrint = TextFingerprint(key);
    const std::optional<FileIdentity> file = identityOf_(output);
    // The master is checked first, so even a target's own path is refused when it is the master.
    if (key == CanonicalKey(master) || SameFile(file, master)) return OutputClash::Master;
    if (written_.Contains(keyPrint) || (file && writtenFiles_.Contains(FileFingerprint(*file)))) {
        return OutputClash::AlreadyWritten;
    }
    // A target may be replaced by its own result, but only if that output was not written already,
    // because the check above comes first.
    const bool own = key == CanonicalKey(target) || SameFile(file, target);
    const bool aTarget =
        targets_.Contains(keyPrint) || (file && targetFiles_.Contains(FileFingerprint(*file)));
    if (aTarget && !own) return OutputClash::OtherTarget;
    return std::nullopt;
}

void OutputClaims::Written(const std::string& output) {
    written_.Insert(TextFingerprint(CanonicalKey(output)));
    // An identity is recorded only when the lookup finds one, so the file's identity counts only
    // if the file exists when this is called.
    if (auto file = identityOf_(output)) writtenFiles_.Insert(FileFingerprint(*file));
}

bool OutputClaims::IsWritten(const std::string& path) const {
    if (written_.Contains(TextFingerprint(CanonicalKey(path)))) return true;
    auto file = identityOf_(path);
    return file && writtenFiles_.Contains(FileFingerprint(*file));
}

}  // namespace tessary
