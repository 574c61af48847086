#pragma once

// The file operations a package save needs, behind a seam so that tests can make them fail
// (a full disk, a read-only or missing folder) without touching permissions.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // Flushes several files at once; by default each in turn.
    virtual int SyncTogether(const std::vector<int>& handles);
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

// A file written piece by piece to a temporary file beside path, renamed over path by Commit
// once complete and on disk; a writer never committed removes its temporary file. Raises
// Failure as WriteFileAtomically does.
class StreamedFile {
public:
    StreamedFile(std::string path, SaveFileSystem& fs);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    void Append(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int result);

    std::string path_;
    SaveFileSystem& fs_;
    std::string temp_;
    int handle_ = -1;
};

// Saves whose flush to disk is paid for in groups: each is written to a temporary file beside
// its destination, and Commit flushes all files written since the last commit together, then
// renames each over its destination. A destination is replaced only by a file already on
// disk, so a power cut leaves the old file or the whole new one. Stage may be called from
// several threads.
class DurableSaves {
public:
    explicit DurableSaves(SaveFileSystem& fs) : fs_(fs) {}
    ~DurableSaves();  // temporary files never committed are removed
    DurableSaves(const DurableSaves&) = delete;
    DurableSaves& operator=(const DurableSaves&) = delete;

    // Writes bytes to a new temporary file beside path. Raises Failure as
    // WriteFileAtomically does; nothing is left behind then.
    void Stage(const std::string& path, std::string_view bytes);
    // Each destination staged since the last commit with why it could not be put in place
    // (empty when it is); a failed one keeps its old file and leaves no temporary file.
    std::vector<std::pair<std::string, std::string>> Commit();

private:
    struct Staged {
        std::string path;
        std::string temp;
        int handle;
    };
    SaveFileSystem& fs_;
    std::mutex mutex_;
    std::vector<Staged> staged_;
};

}  // namespace tessary::docx
