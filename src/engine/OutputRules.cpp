#include "engine/OutputRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary {

std::string OutputPathFor(const std::string& outFolder, const std::string& target) {
    if (outFolder.empty()) return target;
    return CollapseBackslashes(outFolder + kPathSeparator + GetFileName(target));
}

std::string CanonicalKey(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(FsPath(path), error);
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
    constexpr std::size_t kTail = 512;
    if (tail_.size() == kTail) {
        std::sort(tail_.begin(), tail_.end());
        const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
        sorted_.insert(sorted_.end(), tail_.begin(), tail_.end());
        std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end());
        tail_.clear();
    }
    return true;
}

bool FingerprintSet::Contains(Fingerprint fingerprint) const {
    return std::binary_search(sorted_.begin(), sorted_.end(), fingerprint) ||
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
    return output && output == identityOf_(path);
}

std::optional<OutputClash> OutputClaims::Clash(const std::string& master, const std::string& target,
                                               const std::string& output) const {
    const std::string key = CanonicalKey(output);
    const auto keyPrint = TextFingerprint(key);
    const std::optional<FileIdentity> file = identityOf_(output);
    if (key == CanonicalKey(master) || SameFile(file, master)) return OutputClash::Master;
    if (written_.Contains(keyPrint) || (file && writtenFiles_.Contains(FileFingerprint(*file)))) {
        return OutputClash::AlreadyWritten;
    }
    const bool own = key == CanonicalKey(target) || SameFile(file, target);
    const bool aTarget =
        targets_.Contains(keyPrint) || (file && targetFiles_.Contains(FileFingerprint(*file)));
    if (aTarget && !own) return OutputClash::OtherTarget;
    return std::nullopt;
}

void OutputClaims::Written(const std::string& output) {
    written_.Insert(TextFingerprint(CanonicalKey(output)));
    if (auto file = identityOf_(output)) writtenFiles_.Insert(FileFingerprint(*file));
}

bool OutputClaims::IsWritten(const std::string& path) const {
    if (written_.Contains(TextFingerprint(CanonicalKey(path)))) return true;
    auto file = identityOf_(path);
    return file && writtenFiles_.Contains(FileFingerprint(*file));
}

}  // namespace tessary
