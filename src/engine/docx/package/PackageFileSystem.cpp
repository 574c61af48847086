/*
 * Saves files by writing a temporary file beside the destination, flushing it, closing it and
 * renaming it over the destination. StreamedFile does this for one file written in pieces.
 * DurableSaves writes several files, then flushes them together in Commit and renames each in
 * turn. Operations on a SaveFileSystem return -errno, and RaiseSaveFailure turns that into a
 * Failure with a message and code. On any failure the temporary file is removed.
 * DurableSaves::Commit returns each file's failure as text instead of throwing.
 */
#include "engine/docx/package/PackageFileSystem.h"

#include <cerrno>
#include <cstring>

#include "shell/Failure.h"

namespace tessary::docx {
namespace {

constexpr int kFailureDiskFull = 61;
constexpr int kFailurePathFileAccess = 75;
// Shared by TemporaryName and IsTemporaryName, so every generated name is recognized: a 60-byte
// name keeps only its first 40 bytes in the stem.
constexpr std::size_t kTemporaryStemLimit = 40;

#ifdef _WIN32
// On Windows either slash splits folder from name.
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

// "report.docx" gives ".", "/report.docx" gives "/" rather than an empty folder, and "a/b.docx"
// gives "a".
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of(kSeparators);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes a positive errno; EDQUOT counts as disk full where the platform defines it.
[[noreturn]] void RaiseSaveFailure(int error, const std::string& path) {
    const std::string folder = FolderOf(path);
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            throw Failure("Not enough disk space to save " + path + ".", kFailureDiskFull);
        case EROFS:
            throw Failure("Cannot save " + path + ": the folder " + folder + " is read-only.",
                          kFailurePermissionDenied);
        case EACCES:
        case EPERM:
            throw Failure("Permission denied: cannot save " + path + ".", kFailurePermissionDenied);
        case ENOENT:
        case ENOTDIR:
            throw Failure("Path not found: the folder " + folder + " does not exist.",
                          kFailurePathNotFound);
        default:
            throw Failure("Cannot save " + path + ": " + std::strerror(error) + ".",
                          kFailurePathFileAccess);
    }
}

// Writes everything, retrying short writes; returns 0 or -errno.
int WriteAll(SaveFileSystem& fs, int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        long written = fs.Write(handle, bytes.data(), bytes.size());
        if (written < 0) return static_cast<int>(written);
        // A write that reports no progress becomes an error; otherwise the loop would never end.
        if (written == 0) return -EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The description of the Failure a save that failed with error raises.
std::string SaveFailureText(int error, const std::string& path) {
    // Reuses RaiseSaveFailure's wording as text; the call never returns, so the catch always
    // supplies the result.
    try {
        RaiseSaveFailure(error, path);
    } catch (const Failure& failure) {
        return failure.description();
    }
}

}  // namespace

// Stops at the first failure, so the remaining handles are not synced.
int SaveFileSystem::SyncTogether(const std::vector<int>& handles) {
    for (int handle : handles) {
        if (int result = Sync(handle); result != 0) return result;
    }
    return 0;
}

// ("report.docx", 3) gives ".~report.docx.3.tmp".
std::string TemporaryName(const std::string& name, unsigned number) {
    return ".~" + name.substr(0, kTemporaryStemLimit) + "." + std::to_string(number) + ".tmp";
}

// For ".~report.docx.3.tmp" the middle part is "report.docx.3". Its last dot is at 11 and is
// followed only by digits, so the result is true. The stem must be non-empty and at most 40 bytes,
// and the number must have at least one digit.
bool IsTemporaryName(const std::string& name) {
    const std::string prefix = ".~", suffix = ".tmp";
    if (name.size() < prefix.size() + suffix.size() + 3) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::size_t dot = middle.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot > kTemporaryStemLimit) return false;
    if (dot + 1 == middle.size()) return false;
    return middle.find_first_not_of("0123456789", dot + 1) == std::string::npos;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, SaveFileSystem& fs) {
    StreamedFile file(path, fs);
    file.Append(bytes);
    file.Commit();
}

// If the temporary file cannot be created, this throws, so no writer exists and the destructor
// never runs.
StreamedFile::StreamedFile(std::string path, SaveFileSystem& fs) : path_(std::move(path)), fs_(fs) {
    handle_ = fs_.CreateTemp(FolderOf(path_), NameOf(path_), temp_);
    if (handle_ < 0) RaiseSaveFailure(-handle_, path_);
}

// Commit and Fail set the handle to -1, so only a writer never finished closes and removes its
// temporary file here.
StreamedFile::~StreamedFile() {
    if (handle_ < 0) return;
    fs_.Close(handle_);
    fs_.Remove(temp_);
}

void StreamedFile::Append(std::string_view bytes) {
    if (handle_ < 0) RaiseSaveFailure(EBADF, path_);
    if (int result = WriteAll(fs_, handle_, bytes); result != 0) Fail(result);
}

void StreamedFile::Commit() {
    // A second Commit, or one after a failed Append, raises the EBADF failure.
    if (handle_ < 0) RaiseSaveFailure(EBADF, path_);
    // Close runs even when the sync failed, so the handle is always released. The first error
    // wins, and the rename happens only after a successful sync and close.
    int result = fs_.Sync(handle_);
    const int closed = fs_.Close(handle_);
    handle_ = -1;
    if (result == 0) result = closed;
    if (result == 0) result = fs_.Rename(temp_, path_);
    if (result != 0) {
        fs_.Remove(temp_);
        RaiseSaveFailure(-result, path_);
    }
}

// The handle is cleared before raising, so the destructor does not close it again.
void StreamedFile::Fail(int result) {
    fs_.Close(handle_);
    fs_.Remove(temp_);
    handle_ = -1;
    RaiseSaveFailure(-result, path_);
}

DurableSaves::~DurableSaves() {
    for (const Staged& staged : staged_) {
        fs_.Close(staged.handle);
        fs_.Remove(staged.temp);
    }
}

// The write happens outside the lock, so threads stage files concurrently, and only the list
// append is locked. On failure the temporary file is closed and removed before raising.
void DurableSaves::Stage(const std::string& path, std::string_view bytes) {
    std::string temp;
    int handle = fs_.CreateTemp(FolderOf(path), NameOf(path), temp);
    if (handle < 0) RaiseSaveFailure(-handle, path);
    if (int result = WriteAll(fs_, handle, bytes); result != 0) {
        fs_.Close(handle);
        fs_.Remove(temp);
        RaiseSaveFailure(-result, path);
    }
    std::lock_guard lock(mutex_);
    staged_.push_back({path, temp, handle});
}

std::vector<std::pair<std::string, std::string>> DurableSaves::Commit() {
    std::vector<Staged> group;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock moves the group out, so a Stage that runs during this commit
        // joins the next group.
        group.swap(staged_);
    }
    std::vector<int> handles;
    handles.reserve(group.size());
    for (const Staged& staged : group) handles.push_back(staged.handle);
    // One failed sync fails the whole group: every file is closed and removed, and none is
    // renamed.
    const int synced = handles.empty() ? 0 : fs_.SyncTogether(handles);
    std::vector<std::pair<std::string, std::string>> outcomes;
    for (const Staged& staged : group) {
        int result = fs_.Close(staged.handle);
        if (synced != 0) result = synced;
        if (result == 0) result = fs_.Rename(staged.temp, staged.path);
        if (result != 0) fs_.Remove(staged.temp);
        // An empty text means the destination was replaced.
        outcomes.emplace_back(staged.path,
                              result == 0 ? "" : SaveFailureText(-result, staged.path));
    }
    return outcomes;
}

}  // namespace tessary::docx
