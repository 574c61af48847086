#include "cli/Targets.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "shell/Failure.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace {

constexpr int kHiddenRegularFile = kAttrHidden | kAttrArchive;

std::string WithoutClosingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    return folder;
}

bool IsListedFile(const std::string& path) {
    return FileExistsStrict(path) && GetAttributes(path) != kHiddenRegularFile;
}

// The files of one folder of the walk (folder ends with its separator).
void AddFilesOf(const std::string& folder, const std::string& pattern,
                std::vector<std::string>& files) {
    std::string bare = folder.substr(0, folder.size() - 1);
    for (const std::string& name : ListFilesInFolder(bare, pattern)) {
        if (name.empty() || name[0] == '~') continue;
        std::string path = bare + kPathSeparator + name;
        if (IsListedFile(path)) files.push_back(CollapseBackslashes(path));
    }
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

void AddFolder(const std::string& folder, const std::string& pattern, const FolderWalk& walk,
               TargetList& targets) {
    for (const std::string& level : walk(WithoutClosingSeparators(folder))) {
        std::vector<std::string> files;
        try {
            AddFilesOf(level, pattern, files);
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
                                        const std::optional<std::string>& extension,
                                        const FolderWalk& walk) {
    const std::string pattern = "*." + extension.value_or("*");
    TargetList targets;
    for (const std::string& path : given) {
        if (IsFolder(path)) {
            AddFolder(path, pattern, walk, targets);
        } else {
            targets.Add({path, ""});
        }
    }
    return targets.Take();
}

}  // namespace tessary::cli
