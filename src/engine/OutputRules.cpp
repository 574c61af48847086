#include "engine/OutputRules.h"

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

OutputClaims::OutputClaims(const std::vector<std::string>& targets, IdentityLookup identityOf)
    : identityOf_(std::move(identityOf)) {
    for (const std::string& target : targets) {
        targets_.insert(CanonicalKey(target));
        if (auto file = identityOf_(target)) targetFiles_.insert(*file);
    }
}

bool OutputClaims::SameFile(const std::optional<FileIdentity>& output,
                            const std::string& path) const {
    return output && output == identityOf_(path);
}

std::optional<OutputClash> OutputClaims::Clash(const std::string& master, const std::string& target,
                                               const std::string& output) const {
    const std::string key = CanonicalKey(output);
    const std::optional<FileIdentity> file = identityOf_(output);
    if (key == CanonicalKey(master) || SameFile(file, master)) return OutputClash::Master;
    if (written_.contains(key) || (file && writtenFiles_.contains(*file))) {
        return OutputClash::AlreadyWritten;
    }
    const bool own = key == CanonicalKey(target) || SameFile(file, target);
    const bool aTarget = targets_.contains(key) || (file && targetFiles_.contains(*file));
    if (aTarget && !own) return OutputClash::OtherTarget;
    return std::nullopt;
}

void OutputClaims::Written(const std::string& output) {
    written_.insert(CanonicalKey(output));
    if (auto file = identityOf_(output)) writtenFiles_.insert(*file);
}

}  // namespace tessary
