#pragma once

// Which file a path names, as the file system sees it: two paths that differ as text can
// name one file (a case-insensitive volume, a share mounted twice), and only the file's
// identity tells.

#include <cstdint>
#include <optional>
#include <string>

namespace tessary {

struct FileIdentity {
    std::uint64_t volume = 0;  // device number; the volume's serial number on Windows
    std::uint64_t file = 0;    // inode number; the file index on Windows

    bool operator==(const FileIdentity&) const = default;
    bool operator<(const FileIdentity& other) const {
        return volume != other.volume ? volume < other.volume : file < other.file;
    }
};

// The identity of the file at path (a link followed), or nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace tessary
