/*
 * Holds the checks a batch makes before its first target. Each returns "" or a message led by the
 * option and the path. The folder checks both inspect the folder's status and actually create and
 * remove a temporary file, so a folder that exists but refuses writes is caught too.
 * JsonPathProblem refuses a summary path equal to the master, a given target, that target's
 * result, or any file the walk or the output folder could hold. RemoveLeftoverTemporaries deletes
 * files whose names match a save's temporary naming.
 */
#include "cli/Preflight.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/Batch.h"
#include "cli/Targets.h"
#include "engine/docx/package/PackageFileSystem.h"
#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace fs = std::filesystem;

namespace {

// Why no new file can be made in folder, or "" when one can: a file is made and removed.
std::string WriteProblem(const std::string& folder) {
    docx::SaveFileSystem& files = docx::RealFileSystem();
    std::string probe;
    // An empty folder means the current one; a negative handle carries the negated errno, as the
    // strerror call below shows.
    int handle = files.CreateTemp(folder.empty() ? "." : folder, "tessary-insert", probe);
    if (handle < 0) return std::strerror(-handle);
    files.Close(handle);
    // The probe is removed at once so the check leaves nothing behind.
    files.Remove(probe);
    return "";
}

// Why folder cannot take the batch's files, or "".
std::string FolderProblem(const std::string& folder) {
    std::error_code error;
    // The error_code overload does not throw; a status that cannot be read counts as not existing.
    auto status = fs::status(FsPath(folder), error);
    if (!fs::exists(status)) return "no such folder";
    if (!fs::is_directory(status)) return "not a folder";
    if (auto cause = WriteProblem(folder); !cause.empty()) {
        return "cannot write in this folder: " + cause;
    }
    return "";
}

}  // namespace

std::string OutputFolderProblem(const std::string& out) {
    auto problem = FolderProblem(out);
    return problem.empty() ? "" : "--out " + out + ": " + problem;
}

std::string PdfFolderProblem(const std::string& folder) {
    auto problem = FolderProblem(folder);
    return problem.empty() ? "" : "--pdf " + folder + ": " + problem;
}

std::string MasterFileProblem(const std::string& master) {
    std::error_code error;
    auto status = fs::status(FsPath(master), error);
    if (!fs::exists(status)) return "--master " + master + ": no such file";
    if (fs::is_directory(status)) return "--master " + master + ": a folder, not a Word document";
    // Opened only to prove it can be read; errno is that of the failed open.
    std::ifstream file(FsPath(master), std::ios::binary);
    if (!file) return "--master " + master + ": cannot be read: " + std::strerror(errno);
    return "";
}

std::vector<std::string> GivenFiles(const Options& options) {
    std::vector<std::string> files;
    for (const std::string& path : options.targets) {
        // Folders are left to the walk, and files outside this run's slice are dropped.
        if (!IsFolder(path) && InShard(path, options.shard)) files.push_back(path);
    }
    return files;
}

namespace {

// Whether the walk or the results may reach path: a file of a walked kind under a walked
// folder or in the output folder.
bool WalkMayReach(const Options& options, const std::string& path) {
    if (!HasExtension(path, options.extensions)) return false;
    // With --in-place there is no output folder, so only the walked folders can reach the path.
    if (!options.inPlace && IsWithin(path, options.out)) return true;
    for (const std::string& given : options.targets) {
        if (IsFolder(given) && IsWithin(path, given)) return true;
    }
    return false;
}

}  // namespace

std::string JsonPathProblem(const Options& options, const std::vector<std::string>& given) {
    // Only called when --json was given.
    const std::string& json = *options.jsonPath;
    if (IsFolder(json)) return "--json " + json + ": a folder, not a file";
    std::string key = CanonicalKey(json);
    // Keys are compared so that two spellings of the same path match.
    bool taken = key == CanonicalKey(options.master) || WalkMayReach(options, json);
    for (const std::string& target : given) {
        taken = taken || key == CanonicalKey(target) ||
                key == CanonicalKey(OutputPathFor(options.out, target));
    }
    if (taken) return "--json " + json + ": the master, a target or a result of this batch";
    // A bare file name has no parent part, so its folder is the current one.
    std::string folder = Utf8Path(FsPath(json).parent_path());
    if (folder.empty()) folder = ".";
    auto problem = FolderProblem(folder);
    return problem.empty() ? "" : "--json " + json + ": " + problem + " (" + folder + ")";
}

std::string OwnTargetProblem(const Options& options, const std::vector<std::string>& given) {
    if (options.inPlace) return "";
    for (const std::string& target : given) {
        // Refused when the result path worked out for a target is the target itself.
        if (CanonicalKey(OutputPathFor(options.out, target)) == CanonicalKey(target)) {
            return "--out " + options.out + ": holds the target " + target +
                   ", which its result would replace (--in-place replaces targets)";
        }
    }
    return "";
}

namespace {

// Whether name is that of a temporary file a save of the file called of writes.
bool IsTemporaryOf(const std::string& name, const std::string& of) {
    std::string prefix = docx::TemporaryName(of, 0);
    // This assumes the name for number 0 ends in "0.tmp"; cutting that leaves the part every
    // number shares.
    prefix.resize(prefix.size() - std::string("0.tmp").size());
    const std::string suffix = ".tmp";
    // Shorter names are refused, so at least one character lies between the prefix and ".tmp".
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0) return false;
    // With prefix P, the name P17.tmp gives "17", which is all digits and matches.
    std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return number.find_first_not_of("0123456789") == std::string::npos &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::size_t RemoveLeftoverTemporaries(const std::string& folder, const std::string& of) {
    std::size_t removed = 0;
    std::error_code error;
    // An error in opening or advancing the listing ends the loop, and what was removed so far is
    // returned.
    for (fs::directory_iterator entry(FsPath(folder.empty() ? "." : folder), error), end;
         !error && entry != end; entry.increment(error)) {
        // Symbolic links and anything that is not a plain file are left alone.
        if (!entry->is_regular_file(error) || entry->is_symlink(error)) continue;
        std::string name = Utf8Path(entry->path().filename());
        // Without of, every name the save's temporary pattern accepts is removed.
        if (!docx::IsTemporaryName(name) || (!of.empty() && !IsTemporaryOf(name, of))) continue;
        removed += fs::remove(entry->path(), error) ? 1 : 0;
    }
    return removed;
}

}  // namespace tessary::cli
