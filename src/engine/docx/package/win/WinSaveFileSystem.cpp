// The save file system on Windows: a new file beside the result, FlushFileBuffers, then
// MoveFileExW replacing the result with write-through. Win32 errors become errno values so
// the shared save reports them as on POSIX.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <random>

#include "engine/docx/package/PackageFileSystem.h"
#include "shell/win/Utf16.h"

namespace tessary::docx {
namespace {

// Win32 codes are folded into the few errno values the shared save tells apart, and any code not
// listed becomes EIO; for example ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION both come back
// as EACCES.
int ErrnoFrom(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_DIRECTORY:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        default:
            return EIO;
    }
}

// Negated so that, as on POSIX, a failure is a negative errno and success is zero or a count; it
// must run straight after the failing Win32 call, before another call replaces the thread's last
// error.
int LastError() { return -ErrnoFrom(GetLastError()); }

// Turns a CRT descriptor from CreateTemp back into the Win32 handle it wraps, so WriteFile and
// FlushFileBuffers can work on it.
HANDLE HandleOf(int handle) { return reinterpret_cast<HANDLE>(_get_osfhandle(handle)); }

class WinFileSystem : public SaveFileSystem {
public:
    int CreateTemp(const std::string& folder, const std::string& stem, std::string& path) override {
        std::random_device random;
        // Up to 100 random names are tried; CREATE_NEW refuses a name already taken, which only
        // moves on to the next name, while any other error stops at once.
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = folder + "\\" + TemporaryName(stem, random());
            HANDLE file = CreateFileW(win::Utf16(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                if (GetLastError() == ERROR_FILE_EXISTS) continue;
                return LastError();
            }
            // The descriptor takes ownership of the handle, so Close releases it through _close;
            // when wrapping fails, the handle is closed here and -EMFILE reported.
            int handle = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
            if (handle < 0) CloseHandle(file);
            return handle < 0 ? -EMFILE : handle;
        }
        return -EEXIST;
    }
    long Write(int handle, const char* data, std::size_t size) override {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so one call writes at most 1 GiB; for a 3 GiB buffer the
        // returned count is at most 1073741824.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!WriteFile(HandleOf(handle), data, chunk, &written, nullptr)) return LastError();
        return static_cast<long>(written);
    }
    int Sync(int handle) override { return FlushFileBuffers(HandleOf(handle)) ? 0 : LastError(); }
    // The CRT's own error is not mapped; every failed close is reported as -EIO.
    int Close(int handle) override { return _close(handle) == 0 ? 0 : -EIO; }
    int Rename(const std::string& from, const std::string& to) override {
        // REPLACE_EXISTING lets the new file take the place of an existing result; WRITE_THROUGH
        // keeps the call from returning before the move is flushed to disk.
        return MoveFileExW(win::Utf16(from).c_str(), win::Utf16(to).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : LastError();
    }
    void Remove(const std::string& path) override { DeleteFileW(win::Utf16(path).c_str()); }
};

}  // namespace

SaveFileSystem& RealFileSystem() {
    // One instance per process, built on the first call.
    static WinFileSystem instance;
    return instance;
}

}  // namespace tessary::docx
