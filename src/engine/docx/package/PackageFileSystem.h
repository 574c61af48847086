#pragma once

// The file operations a package save needs, behind a seam so that tests can make them fail
// (a full disk, a read-only or missing folder) without touching permissions.

#include <string>
#include <string_view>

namespace tessary::docx {

// Every operation returns 0 (or a non-negative count) on success and -errno on failure.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Creates a new, empty file in folder under a fresh name; returns a handle, sets path.
    virtual int CreateTemp(const std::string& folder, const std::string& stem,
                           std::string& path) = 0;
    virtual long Write(int handle, const char* data, std::size_t size) = 0;
    virtual int Sync(int handle) = 0;
    virtual int Close(int handle) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual void Remove(const std::string& path) = 0;
};

// The name of the temporary file a save writes beside the file called name: ".~", the first
// 40 bytes of name, ".", number and ".tmp".
std::string TemporaryName(const std::string& name, unsigned number);
// Whether name has that form: such a file is what an interrupted save leaves behind.
bool IsTemporaryName(const std::string& name);

// The real file system (posix/ and win/ halves).
SaveFileSystem& RealFileSystem();

// Writes bytes to a temporary file in path's folder, flushes it to disk and renames it over
// path. Raises Failure (61 disk full, 70 denied or read-only, 76 folder missing); the
// destination is then as it was and the temporary file is gone.
void WriteFileAtomically(const std::string& path, std::string_view bytes, SaveFileSystem& fs);

}  // namespace tessary::docx
