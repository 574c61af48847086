/*
 * Keeps one parsed Package per master file, keyed by canonical path and reloaded when the file's
 * size or modification time changes. Get does no locking of its own; With takes the mutex around
 * it, while Clear locks by itself. OpenParsed parses the main part and runs VerifyParts, so a
 * damaged master fails while loading.
 */
#include "engine/docx/MasterCache.h"

#include <filesystem>

#include "shell/FsPath.h"
namespace tessary::docx {

namespace fs = std::filesystem;

std::unique_ptr<Package> OpenParsed(const std::string& path) {
    auto package = Package::Open(path);
    package->Xml(package->MainPartName());
    // A damaged master is refused once, up front, rather than half inserted.
    package->VerifyParts();
    return package;
}

MasterCache::Key MasterCache::KeyOf(const std::string& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(FsPath(path), error);
    if (error) return {path, 0, 0};  // opening it reports what is wrong
    const auto size = fs::file_size(canonical, error);
    const auto time = fs::last_write_time(canonical, error).time_since_epoch().count();
    // A size or time that could not be read is stored as 0.
    return {Utf8Path(canonical), error ? 0 : size, error ? 0 : static_cast<std::int64_t>(time)};
}

const Package& MasterCache::Get(const std::string& path) {
    const Key key = KeyOf(path);
    // A missing entry is created empty here, and the check below then fills it.
    auto& entry = entries_[std::get<0>(key)];
    if (!entry.second || entry.first != key) {
        // The old package is released before the new one is opened, so a failing open leaves an
        // empty entry that the next Get retries.
        entry.second.reset();
        entry.second = OpenParsed(path);
        entry.first = key;
        ++loads_;
    }
    return *entry.second;
}

void MasterCache::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace tessary::docx
