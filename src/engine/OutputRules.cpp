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

OutputClaims::OutputClaims(const std::vector<std::string>& targets) {
    for (const std::string& target : targets) targets_.insert(CanonicalKey(target));
}

std::optional<OutputClash> OutputClaims::Clash(const std::string& master, const std::string& target,
                                               const std::string& output) const {
    std::string key = CanonicalKey(output);
    if (key == CanonicalKey(master)) return OutputClash::Master;
    if (written_.contains(key)) return OutputClash::AlreadyWritten;
    if (targets_.contains(key) && key != CanonicalKey(target)) return OutputClash::OtherTarget;
    return std::nullopt;
}

void OutputClaims::Written(const std::string& output) { written_.insert(CanonicalKey(output)); }

}  // namespace tessary
