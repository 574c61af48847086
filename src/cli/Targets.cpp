#include "cli/Targets.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "shell/Failure.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace {

std::string WithoutClosingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    return folder;
}

class TargetList {
public:
    void Add(TargetEntry entry) {
        if (seen_.insert(CanonicalKey(entry.path)).second) entries_.push_back(std::move(entry));
    }
    std::vector<TargetEntry> Take() { return std::move(entries_); }

private:
    std::set<std::string> seen_;
    std::vector<TargetEntry> entries_;
};

void AddFolder(const std::string& folder, const std::string& pattern, TargetList& targets) {
    for (const std::string& level : WalkFolderTree(WithoutClosingSeparators(folder))) {
        std::vector<std::string> files;
        try {
            files = ListedFilesIn(level, pattern);
        } catch (const Failure& failure) {
            targets.Add({level, "cannot list the folder: " + failure.description()});
        }
        for (std::string& file : files) targets.Add({std::move(file), ""});
    }
}

}  // namespace

std::string CanonicalKey(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error) canonical = std::filesystem::absolute(path, error).lexically_normal();
    std::string key = error ? path : canonical.string();
#ifdef _WIN32
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    return key;
}

std::vector<TargetEntry> CollectTargets(const std::vector<std::string>& given,
                                        const std::optional<std::string>& extension) {
    const std::string pattern = "*." + extension.value_or("*");
    TargetList targets;
    for (const std::string& path : given) {
        if (IsFolder(path)) {
            AddFolder(path, pattern, targets);
        } else {
            targets.Add({path, ""});
        }
    }
    return targets.Take();
}

}  // namespace tessary::cli
