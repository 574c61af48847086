/*
 * A file's identity is stat's device and inode pair, with links followed; an empty path or a
 * failed stat gives nullopt.
 */
#include <sys/stat.h>

#include "shell/FileIdentity.h"

namespace tessary {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace tessary
