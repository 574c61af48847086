#include "cli/Targets.h"
#include "shell/Paths.h"

namespace tessary::cli {

// TEMPORARY until the shared folder walk lands: the folder alone.
std::vector<std::string> WalkFolderTree(const std::string& folder) {
    return {folder + kPathSeparator};
}

}  // namespace tessary::cli
