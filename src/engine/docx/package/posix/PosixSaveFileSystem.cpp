// The save file system on POSIX: open with O_EXCL, fsync, rename.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/docx/package/PackageFileSystem.h"

namespace tessary::docx {
namespace {

class PosixFileSystem : public SaveFileSystem {
public:
    int CreateTemp(const std::string& folder, const std::string& stem, std::string& path) override {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = folder + "/" + TemporaryName(stem, random());
            // 0666 lets the umask decide, as for any new file the user saves.
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST) return fd >= 0 ? fd : -errno;
        }
        return -EEXIST;
    }
    long Write(int handle, const char* data, std::size_t size) override {
        ssize_t written = ::write(handle, data, size);
        return written >= 0 ? static_cast<long>(written) : -errno;
    }
    int Sync(int handle) override { return ::fsync(handle) == 0 ? 0 : -errno; }
    // One syncfs per file system flushes every file of the group; where there is none,
    // each file is flushed in turn.
    int SyncTogether(const std::vector<int>& handles) override {
#ifdef __linux__
        std::set<dev_t> flushed;
        for (int handle : handles) {
            struct stat status {};
            if (::fstat(handle, &status) != 0) return -errno;
            if (!flushed.insert(status.st_dev).second) continue;
            if (::syncfs(handle) != 0) return -errno;
        }
        return 0;
#else
        return SaveFileSystem::SyncTogether(handles);
#endif
    }
    int Close(int handle) override { return ::close(handle) == 0 ? 0 : -errno; }
    int Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
    }
    void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

SaveFileSystem& RealFileSystem() {
    static PosixFileSystem instance;
    return instance;
}

}  // namespace tessary::docx
