#pragma once

// The masters a run inserts, each read and parsed once however many targets receive it.
// A file is known by its canonical path, size and modification time, so a master changed
// on disk between two targets is read again.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/docx/package/Package.h"

namespace tessary::docx {

class MasterCache {
public:
    // The master at path, its main part parsed. Raises Failure when it cannot be read.
    const Package& Get(const std::string& path);
    // Calls use with the master at path while no other thread reads or reloads a master: a
    // master parses its parts on first use, so the documents of parallel jobs take turns.
    template <class Use>
    void With(const std::string& path, Use use) {
        std::lock_guard lock(mutex_);
        use(Get(path));
    }
    void Clear();
    // How many times a master was read from disk (for tests).
    std::size_t Loads() const { return loads_; }

    // How a file is known: canonical path, size and modification time.
    using Key = std::tuple<std::string, std::uintmax_t, std::int64_t>;
    static Key KeyOf(const std::string& path);

private:
    std::map<std::string, std::pair<Key, std::unique_ptr<Package>>> entries_;  // by canonical path
    std::size_t loads_ = 0;
    std::mutex mutex_;
};

// Opens a package and parses its main part: what it takes to know a master is insertable.
std::unique_ptr<Package> OpenParsed(const std::string& path);

}  // namespace tessary::docx
